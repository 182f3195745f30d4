// Strings of the site project.
#include "editor/res/StringIds.h"
#include "platform/core/StringTable.h"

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
};
