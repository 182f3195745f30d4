/*
 * Checks how a document saves, loads and informs its views. CNumberDoc stores a marker and a value
 * and can be told to fail between the two, and CCountingView records the updates it gets. Scripted
 * prompts take the error messages, so a test can count them.
 */
#include "platform/core/Document.h"
#include "platform/core/File.h"
#include "platform/core/UserPrompts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {
class CNumberDoc : public CDocument {
public:
    DWORD m_value = 0;
    bool m_failWriting = false;
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            EXPECT_EQ(ar.m_pDocument, this);
            // Written before the deliberate failure, so the save breaks off with part of its data
            // already stored.
            ar << static_cast<DWORD>(1);
            if (m_failWriting)
                AfxThrowArchiveException(CArchiveException::generic);
            ar << m_value;
        } else {
            DWORD one;
            ar >> one >> m_value;
        }
    }
};

class CCountingView : public CView {
public:
    int m_updates = 0;
    LPARAM m_lastHint = 0;
    void OnUpdate(CView*, LPARAM hint, CObject*) override {
        ++m_updates;
        m_lastHint = hint;
    }
};

// The process id keeps test processes apart. The tests remove the folder when done, because the
// save test expects the saved file to be its one entry.
fs::path TempDir() {
    fs::path d = fs::temp_directory_path() / ("vantrel-doc-" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
}
} // namespace

TEST(Document, SaveReplacesTheFileOnlyWhenComplete) {
    CScriptedPrompts prompts;
    CScopedPrompts scope(&prompts);
    fs::path file = TempDir() / "page.lvx";
    CNumberDoc doc;
    doc.m_value = 42;
    ASSERT_TRUE(doc.OnSaveDocument(file.c_str()));
    auto size = fs::file_size(file);

    // A failing save reports the error and leaves the earlier file as it was, with no temp file beside it.
    doc.m_failWriting = true;
    EXPECT_FALSE(doc.OnSaveDocument(file.c_str()));
    EXPECT_EQ(fs::file_size(file), size);
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);
    ASSERT_EQ(prompts.Asked().size(), 1u);
    EXPECT_TRUE(prompts.Asked()[0].isError);

    CNumberDoc back;
    ASSERT_TRUE(back.OnOpenDocument(file.c_str()));
    EXPECT_EQ(back.m_value, 42u);
    fs::remove_all(file.parent_path());
}

TEST(Document, OpeningATruncatedFileFailsWithAMessage) {
    CScriptedPrompts prompts;
    CScopedPrompts scope(&prompts);
    fs::path file = TempDir() / "short.lvx";
    // Two bytes cannot fill the first DWORD that Serialize reads, so the load ends in an archive
    // exception.
    std::ofstream(file) << "ab";
    CNumberDoc doc;
    EXPECT_FALSE(doc.OnOpenDocument(file.c_str()));
    EXPECT_EQ(prompts.Asked().size(), 1u);
    fs::remove_all(file.parent_path());
}

TEST(Document, UpdateAllViewsSkipsTheSender) {
    CNumberDoc doc;
    CCountingView a, b;
    doc.AddView(&a);
    doc.AddView(&b);
    // The view passed as sender gets no update, while the other receives one with the hint 7.
    doc.UpdateAllViews(&a, 7);
    EXPECT_EQ(a.m_updates, 0);
    EXPECT_EQ(b.m_updates, 1);
    EXPECT_EQ(b.m_lastHint, 7);
    // Removing a view must also clear its pointer back to the document.
    doc.RemoveView(&b);
    EXPECT_EQ(b.GetDocument(), nullptr);
}
