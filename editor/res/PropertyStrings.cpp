// Strings of the object and page property commands.
#include "editor/res/StringIds.h"
#include "platform/core/StringTable.h"

// Registers labels, one warning and two file dialog filters during static initialisation. A filter
// is a run of description and pattern pairs split by bars, so a missing bar would shift each later
// description into a pattern's place. The first pair joins all the patterns with semicolons, and
// the pairs after it offer them one at a time; a new file type therefore needs adding in both
// places. For example, *.wmv stands in the joined video list and again in its own pair at the end.
// The *.rm and *.ram types appear in both the video and the sound filter. An ampersand, as in
// "Remove Page &Sound", marks the menu mnemonic.
static const CStringTableRegistrar s_propertyStrings = {
    {IDS_CHANGE_TRANSPARENCY, "Change transparency"},
    {IDS_REMOVE_BACKGROUND, "Remove Background"},
    {IDS_SET_OBJECT_NAME, "Set Object Name"},
    {IDS_SET_OBJECT_GROUP, "Set Object Group"},
    {IDS_TEXT_OBJECT_PROPERTIES, "Text Object Properties"},
    {IDS_SET_OBJECT_PROPERTIES, "Set Object Properties"},
    {IDS_MERGE_WARNING,
     "Warning!\n\nLinks, sounds, and anchors that have been applied to objects in the selection will be "
     "lost when the selection is merged into a new graphic object. \n\nIs this OK?"},
    {IDS_OBJECT_MERGE, "Object Merge"},
    {IDS_SET_LINK, "Set Link"},
    {IDS_TEXT_BACKGROUND_COLOR, "Text Background Color"},
    {IDS_TRANSPARENT_TEXT_BACKGROUND, "Transparent Text Background "},
    {IDS_TRANSPARENT_COLOR, "Transparent Color"},
    {IDS_REMOVE_PAGE_SOUND, "Remove Page &Sound"},
    {IDS_REMOVE_SOUND, "Remove Sound"},
    {IDS_RESAMPLE_GRAPHIC, "Resample Graphic"},
    {IDS_ADD_ANCHOR_ACTION, "Add Anchor"},
    {IDS_PASTE_TEXT_OBJECT_ACTION, "Paste Text Object"},
    // Only the types the page's sound and video objects open.
    {IDS_VIDEO_FILE_FILTER,
     "All Readable Video Files|*.asx;*.rm;*.ram;*.moov;*.mov;*.movie;*.mpe;*.avi;*.mpg;*.mpeg;*.qt;*.wmv;|"
     "MS NetShow Player (*.asx)|*.asx|Audio Video Interleave (*.avi)|*.avi|MPEG video (*.mpe)|*.mpe|"
     "MPEG Video (*.mpg)|*.mpg|MPEG Video (*.mpeg)|*.mpeg|Real Media (*.rm)|*.rm|Real Audio (*.ram)|*.ram|"
     "Quicktime Movie (*.moov)|*.moov|Quicktime Movie (*.mov)|*.mov|Quicktime (*.movie)|*.movie|"
     "QuickTime (*.qt)|*.qt|Windows Media Video(*.wmv)|*.wmv|"},
    {IDS_SOUND_FILE_FILTER,
     "All Readable Sound Files|*.aif;*.aifc;*.aiff;*.m1a;*.mid;*.midi;*.mp2;*.mpa;*.ra;*.ram;*.rm;*.wav;*.au;"
     "*.mp3;*.wma;*.m3u|aiff (*.aif)|*.aif|aiff (*.aiff)|*.aiff|compressed aiff (*.aifc)|*.aifc|"
     "MIDI (*.mid)|*.mid|MIDI (*.midi)|*.midi|Wave (*.wav)|*.wav|Sun Audio (*.au)|*.au|MPEG-1 (*.m1a)|*.m1a|"
     "MP2 File (*.mp2)|*.mp2|MPEG-1 (*.mpa)|*.mpa|MP3 File (*.mp3)|*.mp3|Windows Media Player(*.wma)|*.wma|"
     "Real Player (*.ram)|*.ram|Real Player (*.rm)|*.rm|Real Player (*.ra)|*.ra|"
     "Windows Media Playlist(*.m3u)|*.m3u|"},
};
