// Formatting of the text in the in-place editor: what the format toolbar and the font dialog apply and
// read back. It extends the editing layer defined in TextEditor.js.
