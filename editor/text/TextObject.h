#pragma once
// The page object that holds formatted text. Its text is HTML in the stored dialect (an outer DIV with
// the base style around the content); the in-place editor above this layer edits it, while the record
// in the page file, the published HTML and the picture files the text refers to are handled here, so a
// page reads, saves and publishes its texts without any window.

#include "editor/model/page/InPlaceText.h"
#include "editor/model/page/TolvekObj.h"
#include "editor/text/EditorHtml.h"
#include "editor/text/TextEditorService.h"
#include "editor/text/TextTransferData.h"

#include "platform/core/CString.h"
#include "platform/core/Collections.h"

#include <memory>

class CArchive;
class CGraphicObject;

class CTextObject : public CTolvekObj, public IInPlaceText {
    DECLARE_SERIAL(CTextObject)
public:
    // How the text is published.
    enum RenderMode { renderAutomatic = 0, renderNeverAsPicture = 1, renderAlwaysAsPicture = 2 };

    CTextObject();
    explicit CTextObject(const CRect& position);
    ~CTextObject() override;

    static int GetDefaultWidth() { return 350; }
    static int GetDefaultHeight() { return 15; }

    // Takes the rectangle (zero sizes become the defaults) and the font spec, and marks the content as
    // text. The in-place editor's window is made by the editor layer when the object is first opened.
    BOOL Create(CView* view, int x, int y, int cx, int cy, const char* fontSpec);
    // Create at the point with the default size and no font spec.
    BOOL CreateAt(CView* view, CPoint point);
    // CreateAt, then opened for editing (a link dropped on an empty place of the page).
    BOOL CreateForEditing(CView* view, CPoint point);
    // A new text from a document the text converters read (its pictures go into the image folder); a
    // long text makes the object wide. FALSE after telling the user when the file cannot be read.
    BOOL CreateFromFile(const char* path, CView* view, CPoint point);
    // A new text from clipboard or drop data. Contents that lay out too wide are refused (FALSE after
    // telling the user); the clipboard is never written.
    BOOL CreateFromData(const CTextTransferData& data, CView* view, CPoint point);
    // The text drawn on a picture object of its size (its background, then the text), for publishing as
    // a picture; null when the editor layer gives no picture in time. The caller owns it.
    CGraphicObject* CreatePictureObject();
    // TRUE when the text names a face that the open project publishes as a picture.
    BOOL UsesConvertedFonts() const;

    // The record in the page file; see the record readers below for the old kinds.
    void Serialize(CArchive& ar) override;
    CTolvekObj* Clone(BOOL keepName) override;
    // Idle, the text draws from its editor's picture; while it is edited the editor's view shows it.
    void Draw(CDC* dc, const CRect* clip, BOOL keepCache) override;
    // Opens the text for editing in the active page view.
    void OnDoubleClick() override;
    // Links, link folders, effects and anchor links dropped on a text go into it.
    BOOL AcceptsDropKind(int kind) const override { return kind == 3 || kind == 4 || kind == 5 || kind == 7; }
    CString GetStatusText() const override;
    CString GetSelectedStatusText() const override;
    int GetTransparency() const override;
    void SetBackgroundColor(COLORREF color) override;
    void ClearBackgroundColor() override;
    void WriteDHTMLObjectContents(CTextOutStream& out, const CString& pageFolder, const CString& folderUrl,
                                  int number, const CString& siteAddress) override;
    void WriteTableCellContents(CTextOutStream& out, const CString& pageFolder, const CString& folderUrl,
                                int number, const CString& siteAddress) override;

    // The model's in-place text interface. Without an editor window the text is never being edited and
    // has no selection; links and anchors then go to the object's own anchor.
    BOOL IsActiveText() override { return m_bActive; }
    void StopEditing() override;
    BOOL HasSelectedText() override { return m_bActive && GetEditor() && GetEditor()->HasSelectedText(); }
    CHyperLink* GetSelectedLink() override {
        return m_bActive && GetEditor() ? GetEditor()->GetSelectedLink() : nullptr;
    }
    CHyperLink* GetSelectedAnchor() override { return GetAnchorMember(); }
    void InsertHyperLink(CHyperLink* link) override;
    void InsertAnchor(CHyperLink* anchor) override;
    BOOL HasLinks() override;
    BOOL IsRenderedAsGraphic(BOOL positioned) override;
    ITextObjectEditor* GetTextControl() override { return GetEditor(); }
    // For the spelling check: selects an occurrence of the word (counted from the start, 0 the first) in
    // the text being edited and keeps it in the page view's sight. FALSE when the text is not being
    // edited or the word is not there that often.
    BOOL FindText(const CString& word, BOOL matchCase, int occurrence);
    // The stored text, and its plain form; a text being edited gives what its editor holds now.
    CString GetTextHTML() override;
    CString GetInnerText() override;

    // The text in its stored form. LoadHTML normalises what it is given and takes the base style from
    // its outer DIV; the stored form keeps that DIV.
    const CString& GetHTML() const { return m_strHTML; }
    BOOL LoadHTML(const CString& html);
    // Takes a whole stored form (from the editor or the page's history): a base alignment or colour its
    // wrapper does not name is none, so taking back a change of them restores the text as it was.
    BOOL LoadStoredHTML(const CString& html);
    // The named anchors in the text.
    int GetAnchorCount() const;

    int GetRenderMode() const { return m_renderMode; }
    void SetRenderMode(int mode) { m_renderMode = mode; }
    BOOL IsChanged() const { return m_bChanged; }
    void SetChanged(BOOL changed) { m_bChanged = changed; }
    BOOL IsEditingMode() const { return m_bEditingMode; }
    // Set by the in-place editor while it edits this text.
    void SetActive(BOOL active) {
        m_bActive = active;
        m_bEditingMode = active;
    }
    const CString& GetFontSpec() const { return m_strFontSpec; }
    const CString& GetFaceName() const { return m_strFaceName; }
    const CString& GetFontSize() const { return m_strFontSize; }
    const CString& GetTextAlign() const { return m_strTextAlign; }
    COLORREF GetTextColor() const { return m_crText; }
    COLORREF GetHTMLBackColor() const { return m_crHTMLBack; }
    void SetHTMLBackColor(COLORREF color) { m_crHTMLBack = color; }
    COLORREF GetDisplayBackColor() const { return m_crDisplayBack; }

    // What reading the last record refused or could not place (picture files), one line each, for the
    // page reader to show.
    const CStringArray& GetReadProblems() const { return m_readProblems; }

    // The in-place editor, made through the editor service when first needed; null without the service.
    ITextObjectEditor* GetEditor();

private:
    void SetDefaultsOfText();
    void ApplyBaseStyle(const CTextBaseStyle& style);
    CTextBaseStyle GetBaseStyle() const;
    void WriteText(CTextOutStream& out, const CString& pageFolder, const CString& folderUrl);
    void WriteContents(CTextOutStream& out, const CString& pageFolder, const CString& folderUrl, int number,
                       const CString& siteAddress, BOOL positioned);
    // The text as a picture when it is published as one and its picture can be had.
    BOOL WriteAsPicture(CTextOutStream& out, const CString& pageFolder, const CString& folderUrl, int number,
                        const CString& siteAddress, BOOL positioned);
    // The editor record: the stored text and the picture files it refers to.
    void SerializeEditorRecord(CArchive& ar, DWORD version);
    void StorePictureFiles(CArchive& ar);
    void LoadCountedPictureFiles(CArchive& ar);
    // Old records hold no count; the entries are found by the references and checked to fit. A value read
    // that is no entry is handed back as the first colour of the record.
    BOOL LoadUncountedPictureFiles(CArchive& ar, DWORD version, DWORD& firstColor);
    // Writes one embedded picture into the image folder and points the text's references at it.
    void PlacePictureFile(const CString& reference, const std::vector<BYTE>& bytes);

    int m_renderMode = renderAutomatic;
    BOOL m_bChanged = TRUE;
    BOOL m_bEditingMode = FALSE;
    BOOL m_bActive = FALSE;
    CString m_strFontSpec = "01111Times New Roman";
    CString m_strFaceName = "Times New Roman";
    CString m_strFontSize = "10pt";
    CString m_strTextAlign;
    CString m_strHTML;
    COLORREF m_crHTMLBack = kNoTextColor;
    COLORREF m_crDisplayBack = kNoTextColor;
    COLORREF m_crText = 0;
    CStringArray m_readProblems;
    // Last member: it goes first, while the text it may still refer to is whole.
    std::unique_ptr<ITextObjectEditor> m_pEditor;
};
