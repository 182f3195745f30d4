// File type lists of the open dialogs.
#include "editor/res/StringIds.h"
#include "platform/core/StringTable.h"

// Registers one filter string made of label and pattern pairs, with a bar after every part: "Text
// (*.txt)|*.txt|" shows the first part and filters by the second. Semicolons separate patterns
// within a pair, as in the first entry. An extension added there gets no entry of its own without
// a further pair, and a missing bar shifts all later pairs.
static const CStringTableRegistrar s_fileTypeStrings = {
    {IDS_READABLE_FILE_TYPES,
     "All Readable Files|*.html;*.htm;*.txt;*.shtm;*.shtml;*.xhtml;*.htt;*.js;*.scpt;*.css;*.ssi;*.htx;"
     "*.asp;*.asa;*.php;*.php3;*.cgi;*.perl;*.pl;*.pm;*.xml;*.dtd;*.wml;*.smil;*.cfm;|All Files (*.*)|*.*|"
     "Hypertext (*.html)|*.html|Hypertext (*.htm)|*.htm|Text (*.txt)|*.txt|Hypertext (*.shtml)|*.shtml|"
     "Hypertext (*.xhtml)|*.xhtml|Hypertext Template (*.htt)|*.htt|Javascript (*.js)|*.js|"
     "Javascript (*.scpt)|*.scpt|Cascading Style Sheet (*.css)|*.css|Server side include (*.ssi)|*.ssi|"
     "Internet Database HTML Ext (*.htx)|*.htx|Active Server Page (*.asp)|*.asp|"
     "Active Server Application (*.asa)|*.asa|PHP Server Page (*.php)|*.php|"
     "PHP Server Page (*.php3)|*.php3|Common Gateway Script (*.cgi)|*.cgi|Perl Script (*.perl)|*.perl|"
     "Perl Script (*.pl)|*.pl|Perl Module (*.pm)|*.pm|Extended Markup Language (*.xml)|*.xml|"
     "Document Type Definition (*.dtd)|*.dtd|Wireless Hypertext (*.wml)|*.wml|SMIL (*.smil)|*.smil|"},
};
