// Strings of the site project.
#include "editor/res/StringIds.h"
#include "platform/core/StringTable.h"

// Registers the messages for backing up, closing and building a site project, keyed by id through
// a static registrar. Some texts are fragments that rely on their edge whitespace: the
// missing-folder message ends in a blank line and the create-folder message begins with one, so a
// path fits between them. "Building web page: " likewise ends in a space, ready for a name to
// follow. The texts with %s are formats instead and take one string each, the project or page name
// inside the quotes.
static const CStringTableRegistrar s_siteStrings = {
    {IDS_BACKUP_NO_FOLDER, "Could not backup your Project.\n\nThe folder to backup to doesn't exist:\n\n"},
    {IDS_BACKUP_CREATE_FOLDER,
     "\n\nPlease create the folder or enter another path into the WebSite Properties dialog."},
    {IDS_BACKUP_NO_LOCATION,
     "Your Project has been saved.  However, you have Automatic Backups turned on, but you haven't specified "
     "a "
     "location to save the backup to.\n\nGo to WebSite   Web Site Properties and choose a Backup Location to "
     "ensure your Project is backed up in the future."},
    {IDS_SAVE_PROJECT_QUESTION, "Save the Project \"%s\" before closing?"},
    // The site build. A cancel names the build, not an upload.
    {IDS_CANCELING_BUILD, "Canceling web site build..."},
    {IDS_BUILD_FAILED, "Error creating your web site: "},
    {IDS_SPACER_COPY_FAILED, "Error copying SPACER.GIF file to local directory."},
    {IDS_RESOURCE_FOLDER, "Resource"},
    {IDS_CONFIRM_CANCEL_BUILD, "Do you really want to cancel building your web site?"},
    {IDS_BUILD_CANCELLED, "Building of the web site has been canceled by the user."},
    {IDS_BUILDING_PAGE, "Building web page: "},
    {IDS_COPYING_SUPPORT_FILES, "Copying support files for web site..."},
    {IDS_BUILD_FILE_MISSING, "The home page was not written: "},
    {IDS_BUILD_PAGE_FAILED, "The page \"%s\" could not be written.\n\n"},
};
