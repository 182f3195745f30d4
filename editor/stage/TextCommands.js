// The text editor's commands beyond typing: clipboard, links and anchors, search and replace. It extends
// the editing layer defined in TextEditor.js.
