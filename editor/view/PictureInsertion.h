#pragma once
// Putting new objects on a page: pictures from files, from pasted or dropped data and from a scanner,
// and the one routine that ends every insertion (offering to shrink very large pictures, recording one undo
// step, selecting the new objects). A content type of the background kind makes the first object the page
// background.

#include "editor/model/page/ContentType.h"

#include "platform/core/CString.h"
#include "platform/core/Collections.h"
#include "platform/core/Geometry.h"

#include <memory>
#include <vector>

class CGraphicObject;
class COleDataObject;
class CTolvekObj;
class CTolvekViewBase;
namespace scanning {
struct ScanSource;
class IScanProgress;
} // namespace scanning

// The "Resize Graphics" question, installed by the page view's window part; without it pictures keep
// their size.
class IResizeGraphicsQuestion {
public:
    virtual ~IResizeGraphicsQuestion() = default;
    // The level chosen: 0 keeps the size, 1 to 6 shrink to 600 ... 100 pixels; -1 for Cancel.
    virtual int AskResizeGraphics() = 0;
};
// The caller keeps ownership; nullptr removes the question.
void SetResizeGraphicsQuestion(IResizeGraphicsQuestion* question);
IResizeGraphicsQuestion* GetResizeGraphicsQuestion();

// Pictures wider or taller than this bring up the question.
constexpr int kLargeGraphicSize = 800;

// 1 to go on, 0 when the user cancelled. Shrinks the picture objects larger than the chosen limit,
// keeping their proportions and their top-left corner.
int OfferResizeLargeGraphics(CObList& objects, const CContentType& type);

// Adds the new objects (the page takes them; on cancel or failure they are deleted) as one undo step
// named by the string ids. TRUE when they were added.
BOOL AddObjectsToPage(CTolvekViewBase* view, const CContentType& type, CObList& objects, UINT oneId,
                      UINT severalId, UINT backgroundId, BOOL replaceSelection, BOOL offerShrink,
                      BOOL selectNew);

// A new object of a kind the object kinds supply, found by its class name; null while it is not built in.
CTolvekObj* MakeObjectOfClass(const char* className);

// Kind flags of CreateGraphicFromFile.
enum GraphicKindFlag { graphicPlain = 0, graphicProtected = 1, graphicHtml = 2, graphicLinkedAnimation = 3 };

// A new page object loaded from the file at the rectangle (right and bottom 0: the picture's size), or
// null after telling the user why.
CTolvekObj* CreateGraphicFromFile(const CContentType& type, const CRect& rect, const char* path,
                                  int kindFlag);

// Inserts the files as the file dialog chose them, cascaded from a third of the client area past the
// base point; files that fail are skipped after their message. TRUE when any object was added.
BOOL InsertGraphicsFromPaths(CTolvekViewBase* view, const CContentType& type, CPoint basePoint,
                             const std::vector<CString>& paths, int kindFlag, BOOL offerShrink);

// A dropped picture file at the point; 1 when an object was added.
int DropFileAsPicture(CTolvekViewBase* view, const CContentType& type, CPoint point, const char* path,
                      int kindFlag, BOOL offerShrink);

// A picture from pasted or dropped data at the point; TRUE when it was added.
BOOL PasteGraphicFromDataObject(CTolvekViewBase* view, const CContentType& type, CPoint point,
                                COleDataObject* data);

// The user's part of a scan, installed by the page view's window part: choosing the scanner and
// following the reading. Without it the first scanner is taken and the reading shows nothing.
class IScannerQuestions {
public:
    virtual ~IScannerQuestions() = default;
    // The index of the scanner chosen, or -1 for Cancel.
    virtual int ChooseScanSource(const std::vector<scanning::ScanSource>& sources) = 0;
    // What shows the reading of one scan (and lets the user stop it); null for nothing.
    virtual std::unique_ptr<scanning::IScanProgress> MakeScanProgress() = 0;
};
// The caller keeps ownership; nullptr removes the questions.
void SetScannerQuestions(IScannerQuestions* questions);
IScannerQuestions* GetScannerQuestions();

// Tells the user what a scanner result code means (nothing for success and for the user's own cancel);
// answers the code.
int ShowScannerError(int code);

// A new picture object from the scanner the user chooses, sized to the scan; null after telling the user
// why, or when the user cancelled.
CGraphicObject* AcquireFromScanner(CTolvekViewBase* view, CPoint point);

// A scanned picture put on the page as one undo step (the background for the background kind); 1 when
// it was added, else 0.
int InsertGraphicFromScanner(CTolvekViewBase* view, const CContentType& type, CPoint point);
