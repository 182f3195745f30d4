/*
 * Checks the byte format of CArchive from both sides: tests compare written bytes with sequences
 * assembled by hand, read them back, and feed in damaged ones. Store runs a writing callback over
 * a memory file and hands back the bytes; Load runs a reading callback over such bytes, and
 * ArchiveCause wraps Load to turn an archive exception into its cause. Two small serializable
 * classes supply the objects, one a plain value and one that owns a child, so nesting, class tags
 * and schema numbers show in the output. Loaded objects belong to the test, which deletes them.
 */
#include "platform/core/Archive.h"
#include "platform/core/Collections.h"
#include "platform/core/File.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class CTestLeaf : public CObject {
    DECLARE_SERIAL(CTestLeaf)
public:
    DWORD m_value = 0;
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring())
            ar << m_value;
        else
            ar >> m_value;
    }
};
// Schema 0 is stored with the class name; the damaged-input test relies on it when it stores 5
// instead.
IMPLEMENT_SERIAL(CTestLeaf, CObject, 0)

class CTestNode : public CObject {
    DECLARE_SERIAL(CTestNode)
public:
    CString m_name;
    CObject* m_child = nullptr;
    // A node owns its child, so a child must come from new and deleting a loaded node frees the
    // nested object too.
    ~CTestNode() override { delete m_child; }
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar << m_name << m_child;
        } else {
            ar >> m_name >> m_child;
        }
    }
};
// Schema 1, unlike the leaf's 0, makes the two schema fields distinguishable in the expected
// bytes.
IMPLEMENT_SERIAL(CTestNode, CObject, 1)

std::vector<BYTE> Hex(const std::string& text) {
    std::vector<BYTE> out;
    std::string digits;
    for (char c : text)
        if (isxdigit(static_cast<unsigned char>(c)))
            digits += c;
    for (size_t i = 0; i + 1 < digits.size(); i += 2)
        out.push_back(static_cast<BYTE>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return out;
}

std::vector<BYTE> Ascii(const char* s) {
    return std::vector<BYTE>(s, s + strlen(s));
}

// Returns what the callback wrote. The archive buffers its output, so it is closed, and its scope
// ended, before the bytes are taken from the file.
template <class F> std::vector<BYTE> Store(F write) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        ar.Close();
    }
    return file.Detach();
}

// Runs the callback on a loading archive over the bytes. Exceptions from the callback pass through
// to the caller, which is what ArchiveCause builds on.
template <class F> void Load(const std::vector<BYTE>& bytes, F read) {
    CMemFile file(bytes.data(), bytes.size());
    CArchive ar(&file, CArchive::load);
    read(ar);
}

// The list holds plain pointers and does not delete them, so each object is taken off and deleted
// here.
void FreeList(CObList& list) {
    while (!list.IsEmpty())
        delete list.RemoveHead();
}

TEST(Archive, ObjectListMatchesHandAssembledBytes) {
    CObList list;
    auto* first = new CTestNode;
    first->m_name = "A";
    auto* nested = new CTestLeaf;
    nested->m_value = 7;
    first->m_child = nested;
    auto* second = new CTestLeaf;
    second->m_value = 8;
    auto* third = new CTestNode;
    third->m_name = "B";
    list.AddTail(first);
    list.AddTail(second);
    list.AddTail(third);

    // The list writes its count, then each object in order. Node A's record contains its child's
    // whole record, so CTestLeaf is introduced inside node A and leaf 8 can already refer to it as
    // a known class.
    auto bytes = Store([&](CArchive& ar) { list.Serialize(ar); });

    // Classes and objects share one index counter from 1: CTestNode=1, node A=2, CTestLeaf=3, leaf 7=4,
    // leaf 8=5, node B=6.
    std::vector<BYTE> expected = Hex("0300"             // count
                                     "FFFF 0100 0900"); // new class, schema 1, name length
    auto name = Ascii("CTestNode");
    expected.insert(expected.end(), name.begin(), name.end());
    auto more = Hex("01 41"            // "A"
                    "FFFF 0000 0900"); // nested: new class, schema 0
    expected.insert(expected.end(), more.begin(), more.end());
    name = Ascii("CTestLeaf");
    expected.insert(expected.end(), name.begin(), name.end());
    // A known class is tagged 0x8000 | index: CTestLeaf, index 3, gives 0x8003 or bytes 03 80, and
    // CTestNode, index 1, gives 01 80. A null pointer is the tag 0 with nothing after it.
    more = Hex("07000000"          // leaf value 7
               "0380 08000000"     // known class 3, value 8
               "0180 01 42 0000"); // known class 1, "B", null child
    expected.insert(expected.end(), more.begin(), more.end());
    EXPECT_EQ(bytes, expected);

    CObList back;
    Load(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    ASSERT_EQ(back.GetCount(), 3);
    POSITION pos = back.GetHeadPosition();
    auto* a = DYNAMIC_DOWNCAST(CTestNode, back.GetNext(pos));
    auto* b = DYNAMIC_DOWNCAST(CTestLeaf, back.GetNext(pos));
    auto* c = DYNAMIC_DOWNCAST(CTestNode, back.GetNext(pos));
    // The downcasts give null for an object of another class, so this also checks that each
    // position holds the expected type before the members are used.
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->m_name, "A");
    // Checked first because the static_cast below does no check of its own.
    ASSERT_TRUE(DYNAMIC_DOWNCAST(CTestLeaf, a->m_child));
    EXPECT_EQ(static_cast<CTestLeaf*>(a->m_child)->m_value, 7u);
    EXPECT_EQ(b->m_value, 8u);
    EXPECT_EQ(c->m_name, "B");
    EXPECT_EQ(c->m_child, nullptr);
    FreeList(list);
    FreeList(back);
}

TEST(Archive, RepeatedObjectIsWrittenAsReferenceAndReadAsSamePointer) {
    CTestLeaf leaf;
    leaf.m_value = 5;
    auto bytes = Store([&](CArchive& ar) { ar << &leaf << &leaf; });
    // Class 1, object 2; the second write is the object's index alone.
    auto expected = Hex("FFFF 0000 0900");
    auto name = Ascii("CTestLeaf");
    expected.insert(expected.end(), name.begin(), name.end());
    // The leaf's value 5, then tag 0x0002: object index 2 without the high bit that would mark a
    // class.
    auto rest = Hex("05000000 0200");
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(bytes, expected);

    Load(bytes, [](CArchive& ar) {
        CObject* one;
        CObject* two;
        ar >> one >> two;
        EXPECT_EQ(one, two);
        // Both pointers name one object, so it is deleted once.
        delete one;
    });
}

TEST(Archive, ForgottenObjectIsReferredToAsNull) {
    CTestLeaf first, second;
    // The class takes index 1, first 2 and second 3, so the last two writes are the bare
    // references 2 and 3.
    auto bytes = Store([&](CArchive& ar) { ar << &first << &second << &first << &second; });
    Load(bytes, [](CArchive& ar) {
        CObject *one, *two, *oneAgain, *twoAgain;
        ar >> one >> two;
        // The owner deletes the first object while the archive goes on.
        ar.ForgetObject(one);
        delete one;
        // Forgetting null must be accepted and leave the other entries alone.
        ar.ForgetObject(nullptr);
        // Index 2 now yields null, while index 3 still finds the second object: forgetting an
        // entry must not renumber those after it.
        ar >> oneAgain >> twoAgain;
        EXPECT_EQ(oneAgain, nullptr);
        EXPECT_EQ(twoAgain, two);
        delete two;
    });
}

TEST(Archive, BigIndexesUseTheBigTag) {
    // 0x7FFF and beyond no longer fit a 16-bit tag: objects get 0x7FFF + 32-bit index, classes
    // 0x7FFF + 0x80000000|index.
    std::vector<std::unique_ptr<CTestLeaf>> leaves;
    // With the class at index 1, these 0x8000 leaves take indexes 2 to 0x8001, just past what a
    // 16-bit tag can hold.
    for (int i = 0; i < 0x8000; ++i)
        leaves.push_back(std::make_unique<CTestLeaf>());
    CTestNode late;
    auto bytes = Store([&](CArchive& ar) {
        for (auto& l : leaves)
            ar << l.get();
        ar << leaves.back().get(); // index 0x8001: object reference with the big tag
        ar << &late;               // new class at 0x8002
        ar << &late;
        CTestNode again;
        ar << &again; // known class 0x8002 with the big class tag
    });
    // The reference to the last leaf follows the 0x8000 leaves (13 + 4 bytes the first, 2 + 4 the rest).
    size_t refAt = (6 + 9 + 4) + (0x8000 - 1) * (2 + 4);
    // The offset is 19 + 32767 * 6 = 196621. The leaves before it keep the short class tag 0x8001
    // even when their own index is big, because an object's own index is not written with it; only
    // the reference needs the long form 0x7FFF, 0x00008001.
    EXPECT_EQ(std::vector<BYTE>(bytes.begin() + refAt, bytes.begin() + refAt + 6), Hex("FF7F 01800000"));
    // The last record is 9 bytes: the 2-byte marker, the 4-byte class index 0x80000000 | 0x8002,
    // one byte for the empty name and a 2-byte null child.
    std::vector<BYTE> tail(bytes.end() - 9, bytes.end());
    EXPECT_EQ(tail, Hex("FF7F 02800080 00 0000"));

    Load(bytes, [&](CArchive& ar) {
        // Owns the leaves that are read. The reference that follows points to the last of them and
        // is therefore not deleted separately.
        std::vector<std::unique_ptr<CObject>> read;
        for (size_t i = 0; i < leaves.size(); ++i) {
            CObject* ob;
            ar >> ob;
            read.emplace_back(ob);
        }
        CObject* ref;
        ar >> ref;
        EXPECT_EQ(ref, read.back().get());
        CObject *n1, *n2, *n3;
        ar >> n1 >> n2 >> n3;
        EXPECT_EQ(n1, n2);
        EXPECT_TRUE(DYNAMIC_DOWNCAST(CTestNode, n3));
        // n2 is the same object as n1, so two deletes free the three results.
        delete n1;
        delete n3;
    });
}

// Tries both sides of each change of prefix size. Up to 254 the length is one byte; from 255 it is
// FF and 16 bits. 0xFFFE in that place marks a wide string, so a string of that length already
// moves on to FF, FFFF and 32 bits.
TEST(Archive, StringLengthPrefixes) {
    struct Case {
        DWORD length;
        std::vector<BYTE> prefix;
    };
    const Case cases[] = {
        {0, Hex("00")},
        {254, Hex("FE")},
        {255, Hex("FF FF00")},
        {0xFFFD, Hex("FF FDFF")},
        {0xFFFE, Hex("FF FFFF FEFF0000")},
        {0x12345, Hex("FF FFFF 45230100")},
    };
    for (const Case& c : cases) {
        CString text(std::string(c.length, 'x'));
        auto bytes = Store([&](CArchive& ar) { ar << text; });
        // Must hold before the next line, which takes an iterator range as long as the prefix.
        ASSERT_EQ(bytes.size(), c.prefix.size() + c.length) << c.length;
        EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + c.prefix.size()), c.prefix) << c.length;
        Load(bytes, [&](CArchive& ar) {
            CString back;
            ar >> back;
            EXPECT_TRUE(back == text) << c.length;
        });
    }
}

// Counts use 16 bits up to 0xFFFE; 0xFFFF announces a 32-bit count. Unlike string lengths, 0xFFFE
// is an ordinary count here.
TEST(Archive, CountsAndValuesRoundTrip) {
    auto bytes = Store([](CArchive& ar) {
        ar.WriteCount(3);
        ar.WriteCount(0xFFFE);
        ar.WriteCount(0xFFFF);
        // The casts choose the overload and so the stored width; the reader has to extract the
        // same types in the same order.
        ar << static_cast<BYTE>(1) << static_cast<WORD>(2) << static_cast<DWORD>(3) << static_cast<LONG>(-4)
           << CSize(5, -6) << CRect(1, 2, 3, 4) << CPoint(-7, 8);
        // Enough bytes after the counts for the reader's checks to pass.
        std::vector<BYTE> pad(0x10000);
        ar.Write(pad.data(), static_cast<UINT>(pad.size()));
    });
    // Two counts of 2 bytes, then 2 + 4 bytes for 0xFFFF, make the 10 bytes compared.
    EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + 10), Hex("0300 FEFF FFFF FFFF0000"));
    Load(bytes, [](CArchive& ar) {
        EXPECT_EQ(ar.ReadCount(), 3u);
        EXPECT_EQ(ar.ReadCount(), 0xFFFEu);
        EXPECT_EQ(ar.ReadCount(), 0xFFFFu);
        BYTE b;
        WORD w;
        DWORD d;
        LONG l;
        CSize s;
        CRect r;
        CPoint p;
        ar >> b >> w >> d >> l >> s >> r >> p;
        EXPECT_EQ(b, 1);
        EXPECT_EQ(w, 2);
        EXPECT_EQ(d, 3u);
        EXPECT_EQ(l, -4);
        EXPECT_EQ(s, CSize(5, -6));
        EXPECT_EQ(r, CRect(1, 2, 3, 4));
        EXPECT_EQ(p, CPoint(-7, 8));
    });
}

TEST(Archive, WideStringsAreReadAsUtf8) {
    // 0xFF 0xFFFE marks a wide string; its length prefix and UTF-16 units follow.
    auto bytes = Hex("FF FEFF 03 4100 E900 AC20");
    Load(bytes, [](CArchive& ar) {
        CString s;
        ar >> s;
        EXPECT_EQ(s, "A\xC3\xA9\xE2\x82\xAC");
    });
}

// Files of the Windows program hold 8-bit strings in code page 1252; this program writes UTF-8. A string
// that is not UTF-8 is read as code page 1252, UTF-8 as it is.
TEST(Archive, EightBitStringsAreReadAsWindows1252) {
    // The decision is made for the whole string. In the lone lead byte case C3 needs a
    // continuation byte but meets '(', so C3 is taken as the character U+00C3 and comes out as C3
    // 83. The overlong pair C0 AF likewise becomes two characters.
    const struct {
        const char* what;
        std::string stored;
        std::string read;
    } cases[] = {
        {"accents", "Caf\xE9 Men\xFC", "Caf\xC3\xA9 Men\xC3\xBC"},
        {"the block 80 to 9F", "\x80 \x85 \x93q\x94 \x96 \x99",
         "\xE2\x82\xAC \xE2\x80\xA6 \xE2\x80\x9Cq\xE2\x80\x9D \xE2\x80\x93 \xE2\x84\xA2"},
        {"unassigned bytes keep their code", "\x81\x8D\x8F\x90\x9D",
         "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
        {"a lone UTF-8 lead byte", "\xC3(", "\xC3\x83("},
        {"UTF-8 stays", "Caf\xC3\xA9 \xE2\x82\xAC", "Caf\xC3\xA9 \xE2\x82\xAC"},
        {"an overlong form is not UTF-8", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
        {"plain ASCII", "plain", "plain"},
        {"255 accented characters", std::string(255, '\xE9'),
         [] {
             // Each stored byte E9 becomes C3 A9, so 255 bytes read back as 510: the result may be
             // longer than the stored length.
             std::string text;
             for (int i = 0; i < 255; ++i)
                 text += "\xC3\xA9";
             return text;
         }()},
    };
    for (const auto& c : cases) {
        std::vector<BYTE> bytes;
        // The length prefix is built by hand so that the stored bytes reach the reader exactly as
        // listed. For 255 it is FF FF 00; this form is enough for the lengths used here.
        if (c.stored.size() < 255) {
            bytes.push_back(static_cast<BYTE>(c.stored.size()));
        } else {
            bytes.push_back(0xFF);
            bytes.push_back(static_cast<BYTE>(c.stored.size() & 0xFF));
            bytes.push_back(static_cast<BYTE>(c.stored.size() >> 8));
        }
        bytes.insert(bytes.end(), c.stored.begin(), c.stored.end());
        Load(bytes, [&](CArchive& ar) {
            CString s;
            ar >> s;
            EXPECT_EQ(s.str(), c.read) << c.what;
        });
    }
}

// Gives the cause of the archive exception that reading throws, or -1 when reading ends without
// one. Other exception types are not caught and fail the test. The callback is a plain function
// pointer, so the lambdas passed in cannot capture.
int ArchiveCause(const std::vector<BYTE>& bytes, void (*read)(CArchive&)) {
    try {
        Load(bytes, read);
    } catch (const CArchiveException& e) {
        return e.m_cause;
    }
    return -1;
}

// Each case must end in an archive exception with a definite cause. The oversized claims expect
// endOfFile, so a length or count has to be measured against the bytes that remain rather than
// believed.
TEST(Archive, DamagedInputGivesArchiveExceptions) {
    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
        void (*read)(CArchive&);
        int cause;
    };
    auto readString = [](CArchive& ar) {
        CString s;
        ar >> s;
    };
    auto readObject = [](CArchive& ar) {
        CObject* ob;
        ar >> ob;
        delete ob;
    };
    auto readList = [](CArchive& ar) {
        CObList list;
        // Objects read before the error are already in the list, so they are freed here, and the
        // exception is thrown on for ArchiveCause to see.
        try {
            list.Serialize(ar);
        } catch (...) {
            FreeList(list);
            throw;
        }
        FreeList(list);
    };
    auto readDwords = [](CArchive& ar) {
        CDWordArray a;
        a.Serialize(ar);
    };
    auto readDword = [](CArchive& ar) {
        DWORD d;
        ar >> d;
    };
    // A new-class record, well formed with schema 0 and a name of 6 letters, whose name no class
    // has registered.
    std::vector<BYTE> unknownClass = Hex("FFFF 0000 0600");
    auto nm = Ascii("CNoSuc");
    unknownClass.insert(unknownClass.end(), nm.begin(), nm.end());
    std::vector<BYTE> wrongSchema = Hex("FFFF 0500 0900");
    nm = Ascii("CTestLeaf");
    wrongSchema.insert(wrongSchema.end(), nm.begin(), nm.end());
    // Four zero bytes complete the leaf's value, so the schema 5 is the one thing wrong with this
    // record.
    wrongSchema.insert(wrongSchema.end(), 4, 0);

    // The array claims 4 elements, 16 bytes, and 4 follow. The tag 0280 is 0x8002, class index 2
    // in an archive that has seen no class. The name length 0x00FF expects badClass although no
    // name follows, so the length has to be judged before the name is read.
    const Case cases[] = {
        {"empty input", {}, readDword, CArchiveException::endOfFile},
        {"truncated value", Hex("0102"), readDword, CArchiveException::endOfFile},
        {"string claims 2 GB", Hex("FF FFFF 00000080 41"), readString, CArchiveException::endOfFile},
        {"string longer than the rest", Hex("05 4142"), readString, CArchiveException::endOfFile},
        {"wide string claims 64 K", Hex("FF FEFF FF FEFF 41"), readString, CArchiveException::endOfFile},
        {"list claims 2^31 objects", Hex("FFFF 00000080 0000"), readList, CArchiveException::endOfFile},
        {"array claims more words than follow", Hex("0400 01000000"), readDwords,
         CArchiveException::endOfFile},
        {"unknown class", unknownClass, readObject, CArchiveException::badClass},
        {"class name too long", Hex("FFFF 0000 FF00"), readObject, CArchiveException::badClass},
        {"stored schema differs", wrongSchema, readObject, CArchiveException::badSchema},
        {"reference to an unseen object", Hex("0500"), readObject, CArchiveException::badIndex},
        {"reference to an unseen class", Hex("0280"), readObject, CArchiveException::badIndex},
        {"big reference out of range", Hex("FF7F FFFFFF7F"), readObject, CArchiveException::badIndex},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ArchiveCause(c.bytes, c.read), c.cause) << c.what;
}

TEST(Archive, ReferenceToClassAsObjectIsRejected) {
    // Index 1 is a class; reading it back as an object reference is a format error.
    auto bytes = Store([](CArchive& ar) {
        CTestLeaf leaf;
        ar << &leaf;
    });
    // The leaf record gave the class index 1 and the object index 2; a tag of 1 without the high
    // bit asks for an object where a class stands.
    auto ref = Hex("0100");
    bytes.insert(bytes.end(), ref.begin(), ref.end());
    int cause = ArchiveCause(bytes, [](CArchive& ar) {
        CObject* a;
        ar >> a;
        // Frees the first object when the second read throws.
        std::unique_ptr<CObject> keep(a);
        CObject* b;
        ar >> b;
    });
    EXPECT_EQ(cause, CArchiveException::badIndex);
}

// The stored object is a valid CTestLeaf, so what fails is the match with the class the caller
// asks for, before a wrongly typed pointer can be returned.
TEST(Archive, RequestedClassIsChecked) {
    auto bytes = Store([](CArchive& ar) {
        CTestLeaf leaf;
        ar << &leaf;
    });
    int cause = ArchiveCause(bytes, [](CArchive& ar) { delete ar.ReadObject(RUNTIME_CLASS(CTestNode)); });
    EXPECT_EQ(cause, CArchiveException::badClass);
}

// Extracting from a storing archive has to throw instead of leaving the variable unset unnoticed.
TEST(Archive, WrongDirectionIsAnError) {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    DWORD d;
    EXPECT_THROW(ar >> d, CArchiveException);
}

TEST(Archive, CollectionsRoundTrip) {
    CStringArray strings;
    strings.Add("one");
    strings.Add("");
    // At 300 characters the string needs the FF and 16-bit length prefix inside a collection as
    // well.
    strings.Add(CString(std::string(300, 'z')));
    CMapStringToString map;
    map.SetAt("b", "2");
    map.SetAt("a", "1");
    CDWordArray dwords;
    dwords.Add(1);
    dwords.Add(0xFFFFFFFF);
    CStringList list;
    list.AddTail("x");
    auto bytes = Store([&](CArchive& ar) {
        strings.Serialize(ar);
        map.Serialize(ar);
        dwords.Serialize(ar);
        list.Serialize(ar);
    });
    Load(bytes, [&](CArchive& ar) {
        CStringArray s2;
        CMapStringToString m2;
        CDWordArray d2;
        CStringList l2;
        // The collections follow one another in one stream, so they must be read in the order they
        // were stored.
        s2.Serialize(ar);
        m2.Serialize(ar);
        d2.Serialize(ar);
        l2.Serialize(ar);
        ASSERT_EQ(s2.GetSize(), 3);
        EXPECT_EQ(s2[2], strings[2]);
        CString v;
        EXPECT_TRUE(m2.Lookup("a", v));
        EXPECT_EQ(v, "1");
        EXPECT_EQ(d2[1], 0xFFFFFFFFu);
        EXPECT_EQ(l2.GetHead(), "x");
    });
}

} // namespace
