/*
 * Tests how a sound file is read into a page object, written out as HTML with a copy of the file
 * beside the page, and played. The SoundFiles fixture supplies a temporary folder and catches
 * prompts; SoundFrom loads a file from there into a CSoundObject, and Html collects what the
 * object writes in memory, so a test can compare both the markup and the copied bytes. Playing
 * goes through a player set globally, which ScopedPlayer swaps for a recording one and clears
 * again at the end of its scope.
 */
#include "ModelTestSupport.h"

#include "editor/model/html/AudioClipTable.h"
#include "editor/model/html/HtmlWriter.h"
#include "editor/model/page/BackgroundObject.h"
#include "editor/model/page/DrawRect.h"
#include "editor/model/page/HyperLink.h"
#include "editor/model/page/SoundObject.h"
#include "editor/model/page/SoundPlayer.h"

#include "platform/core/File.h"
#include "platform/core/TextOutStream.h"
#include "platform/core/UserPrompts.h"
#include "tests/platform/core/FailingWrites.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <unistd.h>

using namespace modeltest;
namespace fs = std::filesystem;

namespace {
class SoundFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        m_folder = fs::temp_directory_path() / ("vantrel-sound-" + std::to_string(::getpid()));
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }
    // The name may contain a subfolder, as in "a/ding.wav", but that folder must exist already,
    // since a file stream creates none. The temporary stream closes at the end of its statement,
    // so the bytes are in the file before the path is returned.
    std::string Write(const char* name, const std::string& bytes) {
        fs::path p = m_folder / name;
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
    fs::path m_folder;
    CScriptedPrompts m_prompts;
    // Holds the address of m_prompts, so it must be declared after it: it is then built later and
    // destroyed earlier.
    CScopedPrompts m_scope{&m_prompts};
};

TEST_F(SoundFiles, ReadsTheWholeFileIntoThePage) {
    // The explicit length of 7 is needed because the literal has a zero byte after RIFF, where a
    // plain conversion would stop.
    std::string path = Write("ding.wav", std::string("RIFF\0\x01\x02", 7));
    CSoundObject sound;
    ASSERT_TRUE(sound.LoadFile(path.c_str()));
    EXPECT_EQ(sound.GetFilePath(), path.c_str());
    EXPECT_EQ(sound.GetDataSize(), 7u);
    // The last byte lies behind the zero byte, so its value shows that the file is read as binary
    // data and not as text.
    EXPECT_EQ(sound.GetData()[6], 0x02);
    EXPECT_TRUE(m_prompts.Asked().empty());

    sound.SetPlayMode(CSoundObject::PlayRepeat);
    sound.SetRepeatCount("3");
    sound.SetStartAutomatically(TRUE);
    // Clone hands its result to the caller, who must delete it.
    std::unique_ptr<CSoundObject> copy(sound.Clone());
    EXPECT_EQ(copy->GetData(), sound.GetData());
    EXPECT_EQ(copy->GetRepeatCount(), "3");
    EXPECT_EQ(copy->GetPlayMode(), CSoundObject::PlayRepeat);
    EXPECT_TRUE(copy->GetStartAutomatically());
    EXPECT_EQ(copy->GetClipNumber(), -1);
}

TEST_F(SoundFiles, AFileThatCannotBeReadLeavesNoData) {
    CSoundObject sound;
    ASSERT_TRUE(sound.LoadFile(Write("a.wav", "abc").c_str()));
    // A failed load does not keep the earlier sound: the data and the path read from a.wav are
    // both gone afterwards.
    EXPECT_FALSE(sound.LoadFile((m_folder / "missing.wav").c_str()));
    EXPECT_FALSE(sound.HasData());
    EXPECT_EQ(sound.GetFilePath(), "");
    ASSERT_EQ(m_prompts.Asked().size(), 1u);
    // 36 is the length of the fixed words with the closing space; what follows them is left
    // unchecked.
    EXPECT_EQ(m_prompts.Asked()[0].text.Left(36), "The sound file could not be opened: ");

    // An empty file can be opened but still counts as a failure, with a message of its own.
    EXPECT_FALSE(sound.LoadFile(Write("empty.wav", "").c_str()));
    ASSERT_EQ(m_prompts.Asked().size(), 2u);
    EXPECT_EQ(m_prompts.Asked()[1].text.Left(34), "The sound file could not be read: ");
}

TEST(SoundObject, SoundExtensions) {
    const struct {
        const char* extension;
        BOOL sound;
    } cases[] = {{".wav", TRUE},  {".MID", TRUE},  {".avi", TRUE}, {".m3u", TRUE},
                 {".rpm", FALSE}, {".mov", FALSE}, {"wav", FALSE}, {"", FALSE}};
    // The dot is required and case is ignored: ".MID" passes, while "wav" does not.
    for (auto [extension, sound] : cases)
        EXPECT_EQ(CSoundObject::IsSoundFileExtension(extension), sound) << extension;
}
} // namespace

// Sounds in the built page, playing, and the audio clip table ------------------------------------------

namespace sounds {
// What reached the player.
class RecordingPlayer : public ISoundPlayer {
public:
    std::vector<std::string> calls;
    // Records the size alone and reports success, so the expected calls can be written as short
    // texts such as "play 8".
    BOOL PlayMemory(const BYTE*, size_t size) override {
        calls.push_back("play " + std::to_string(size));
        return TRUE;
    }
    void Stop() override { calls.push_back("stop"); }
};

// Sets the player and the play preference together for one scope. The destructor clears the
// player, so that no pointer to a test's local object stays behind in the global setting.
class ScopedPlayer {
public:
    ScopedPlayer(ISoundPlayer* player, BOOL on) : m_playSounds(on) { SetSoundPlayer(player); }
    ~ScopedPlayer() { SetSoundPlayer(nullptr); }

private:
    ScopedPlaySounds m_playSounds;
};

// Uses EXPECT_TRUE because the ASSERT macros return without a value and so cannot stand in a
// function that returns one. If loading fails, the test is marked failed and the caller still gets
// an object.
std::unique_ptr<CSoundObject> SoundFrom(const std::string& path, int mode, const char* repeat) {
    auto sound = std::make_unique<CSoundObject>();
    EXPECT_TRUE(sound->LoadFile(path.c_str()));
    sound->SetPlayMode(mode);
    sound->SetRepeatCount(repeat);
    return sound;
}

std::string Html(const std::function<void(CTextOutStream&)>& write) {
    CMemFile memory;
    CTextOutStream out(&memory);
    write(out);
    // The stream is closed before the memory is read, so that text it may still hold is included.
    out.Close();
    return std::string(memory.Data().begin(), memory.Data().end());
}

// A file that cannot be opened reads as an empty string, so comparing with the expected bytes also
// catches a missing file.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
} // namespace sounds

TEST_F(SoundFiles, TheBackgroundSoundIsWrittenBesideThePage) {
    using namespace sounds;
    auto sound = SoundFrom(Write("ding.wav", "RIFF-ding"), CSoundObject::PlayRepeat, "3");
    fs::create_directories(m_folder / "site");
    // The indentation is state shared between writers; resetting it keeps the exact text below
    // independent of what ran before.
    ResetHtmlIndent();
    const std::string html = Html([&](CTextOutStream& out) {
        // The page is given as a path without extension. The sound goes into _RefFiles next to it,
        // and the address written is relative to the page.
        sound->WriteBackgroundSoundHtml(out, (m_folder / "site" / "Home").c_str());
    });
    // The BGSOUND tag stands inside noembed, for browsers that do not handle EMBED.
    EXPECT_EQ(html, "<EMBED SRC=\"_RefFiles/ding.wav\" autostart=true loop=3 hidden=true>\r\n"
                    "<noembed>\r\n"
                    "<BGSOUND SRC=\"_RefFiles/ding.wav\"  loop=3>\r\n"
                    "</noembed>\r\n"
                    "\r\n");
    EXPECT_EQ(ReadAll(m_folder / "site" / "_RefFiles" / "ding.wav"), "RIFF-ding");
}

// The file's name is part of an address; the repeat count, which stands unquoted, keeps only its letters
// and digits, so neither can add an attribute.
TEST_F(SoundFiles, NamesAndRepeatCountsCannotLeaveTheirAttributes) {
    using namespace sounds;
    auto sound =
        SoundFrom(Write("my #1 song.wav", "RIFF-song"), CSoundObject::PlayRepeat, "3 onload=alert(1)");
    fs::create_directories(m_folder / "site");
    ResetHtmlIndent();
    const std::string html = Html([&](CTextOutStream& out) {
        sound->WriteBackgroundSoundHtml(out, (m_folder / "site" / "Home").c_str());
    });
    // In the address each space becomes %20 and # becomes %23, since a bare # would begin a
    // fragment. The repeat count loses its space, equals sign and brackets, which turns "3
    // onload=alert(1)" into 3onloadalert1.
    EXPECT_EQ(
        html,
        "<EMBED SRC=\"_RefFiles/my%20%231%20song.wav\" autostart=true loop=3onloadalert1 hidden=true>\r\n"
        "<noembed>\r\n"
        "<BGSOUND SRC=\"_RefFiles/my%20%231%20song.wav\"  loop=3onloadalert1>\r\n"
        "</noembed>\r\n"
        "\r\n");
    // The escapes belong to the address; the file on disk keeps its plain name.
    EXPECT_EQ(ReadAll(m_folder / "site" / "_RefFiles" / "my #1 song.wav"), "RIFF-song");
}

TEST_F(SoundFiles, SoundsOfTheSameNameFromTwoFoldersKeepTheirOwnFiles) {
    using namespace sounds;
    fs::create_directories(m_folder / "a");
    fs::create_directories(m_folder / "b");
    // The first and third sounds have the same bytes under different names, the first and second
    // the same name with different bytes.
    auto first = SoundFrom(Write("a/ding.wav", "first sound"), CSoundObject::PlayOnce, "");
    auto second = SoundFrom(Write("b/ding.wav", "second, other sound"), CSoundObject::PlayOnce, "");
    auto again = SoundFrom(Write("b/copy.wav", "first sound"), CSoundObject::PlayOnce, "");
    const std::string page = (m_folder / "out" / "Home").string();
    fs::create_directories(m_folder / "out");
    const std::string one =
        Html([&](CTextOutStream& out) { first->WriteBackgroundSoundHtml(out, page.c_str()); });
    const std::string two =
        Html([&](CTextOutStream& out) { second->WriteEmbedHtml(out, page.c_str(), "", nullptr, ""); });
    EXPECT_NE(one.find("_RefFiles/ding.wav"), std::string::npos);
    // ding.wav already holds other bytes, so the second sound moves on to the next free name,
    // ding-2.wav, instead of overwriting it.
    EXPECT_NE(two.find("_RefFiles/ding-2.wav"), std::string::npos) << two;
    EXPECT_EQ(ReadAll(m_folder / "out" / "_RefFiles" / "ding.wav"), "first sound");
    EXPECT_EQ(ReadAll(m_folder / "out" / "_RefFiles" / "ding-2.wav"), "second, other sound");
    // Writing the same sound again reuses its file.
    const std::string three =
        Html([&](CTextOutStream& out) { first->WriteBackgroundSoundHtml(out, page.c_str()); });
    EXPECT_NE(three.find("_RefFiles/ding.wav"), std::string::npos);
    EXPECT_FALSE(fs::exists(m_folder / "out" / "_RefFiles" / "ding-3.wav"));
    // WriteReferencedFile returns 0 for success and 1 for failure. A sound without data, as in the
    // last check, is a failure.
    EXPECT_EQ(again->WriteReferencedFile((m_folder / "out").c_str(), "x.wav"), 0);
    CSoundObject empty;
    EXPECT_EQ(empty.WriteReferencedFile((m_folder / "out").c_str(), "y.wav"), 1);
}

TEST_F(SoundFiles, AWriteThatFailsHalfWayKeepsTheFileThatWasThere) {
    using namespace sounds;
    // The 65536 bytes are far above the limit of 4096 set below, so the write has to break off
    // part way.
    auto sound = SoundFrom(Write("ding.wav", std::string(64 * 1024, 'd')), CSoundObject::PlayOnce, "");
    fs::create_directories(m_folder / "out");
    Write("out/ding.wav", "the sound written last time");
    {
        // The limit ends with this block, before the files are checked and the folder is cleaned
        // up.
        failtest::ScopedFileSizeLimit limit(4096);
        EXPECT_EQ(sound->WriteReferencedFile((m_folder / "out").c_str(), "ding.wav"), 1);
    }
    EXPECT_EQ(ReadAll(m_folder / "out" / "ding.wav"), "the sound written last time");
    // One entry in the folder means that the failed write left no partial file next to the old
    // one.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_folder / "out"), fs::directory_iterator()), 1);
}

TEST_F(SoundFiles, EmbeddedSoundsAndVideosGetThePlayerTheirTypeNeeds) {
    using namespace sounds;
    // The RealPlayer case takes its width and height, 320 x 240, from this object; the two sound
    // cases use 200 x 45 regardless of it.
    CTolvekObj owner(CRect(0, 0, 320, 240));
    const std::string page = (m_folder / "Home").string();
    const struct {
        const char* file;
        int mode;
        const char* repeat;
        // A piece of the output that must occur somewhere in it, not the whole text.
        const char* expected;
    } cases[] = {
        {"tune.mid", CSoundObject::PlayRepeat, "2",
         "<EMBED SRC=\"pre/_RefFiles/tune.mid\" width=200 height=45 autostart=true loop=2>\r\n<noembed>\r\n"
         "<BGSOUND SRC=\"pre/_RefFiles/tune.mid\"  loop=2>\r\n</noembed>\r\n\r\n"},
        // ".rpm" is not a video type, so it is written as a sound.
        {"clip.rpm", CSoundObject::PlayLoop, "", "<EMBED SRC=\"pre/_RefFiles/clip.rpm\" width=200 height=45"},
        {"clip.rm", CSoundObject::PlayOnce, "",
         "<object id=\"RealPlayer\" width=\"320\" height=\"240\" classid=\"clsid:CFCDAA03-8BE4-11CF-B84B-"
         "0020AFBBCCFA\">\r\n<param name=\"src\" value=\"pre/_RefFiles/clip.rm\" > \r\n<param "
         "name=\"autostart\" "
         "value=\"TRUE\" >\r\n<param name=\"controls\" "
         "value=\"ImageWindow,ControlPanel,PositionSlider\">\r\n"},
        // A video set to play continuously: QuickTime loops, the media player's Loop is the empty count.
        {"clip.mov", CSoundObject::PlayRepeat, "",
         "<param name=\"autoplay\" value=\"true\">\r\n<param name=\"loop\" value=\"true\"> \r\n"},
        {"clip.avi", CSoundObject::PlayRepeat, "", "<PARAM NAME=\"Loop\" VALUE=\"\"> \r\n"},
    };
    for (const auto& c : cases) {
        auto sound = SoundFrom(Write(c.file, "media"), c.mode, c.repeat);
        sound->SetStartAutomatically(TRUE);
        sound->SetShowStatusBar(FALSE);
        ResetHtmlIndent();
        // The prefix "pre/" goes into the address alone: the file itself still lands in _RefFiles
        // beside the page, without a "pre" folder.
        const std::string html =
            Html([&](CTextOutStream& out) { sound->WriteEmbedHtml(out, page.c_str(), "", &owner, "pre/"); });
        EXPECT_NE(html.find(c.expected), std::string::npos) << c.file << "\n" << html;
        EXPECT_TRUE(fs::exists(m_folder / "_RefFiles" / c.file)) << c.file;
    }
}

TEST_F(SoundFiles, SoundsPlayOnlyWhenThePreferenceSaysSo) {
    using namespace sounds;
    // Declared outside both blocks so that it outlives the scopes pointing at it and its calls can
    // be checked afterwards.
    RecordingPlayer player;
    {
        ScopedPlayer off(&player, FALSE);
        auto sound = SoundFrom(Write("ding.wav", "RIFF1234"), CSoundObject::PlayOnce, "");
        sound->Play();
        sound->Stop();
    }
    // With the preference off, not even the stops made by loading and by the destructor reach the
    // player.
    EXPECT_TRUE(player.calls.empty());
    {
        // Must come before the sounds in this block. Locals are destroyed in reverse order, so the
        // player is still set when the sounds stop it on their way out.
        ScopedPlayer on(&player, TRUE);
        auto sound = SoundFrom(Write("ding.wav", "RIFF1234"), CSoundObject::PlayOnce, "");
        sound->Play();
        CSoundObject silent;
        silent.Play(); // no data, nothing to play
    }
    // Reading a file and going away both stop what plays.
    EXPECT_EQ(player.calls, (std::vector<std::string>{"stop", "play 8", "stop", "stop"}));
}

TEST_F(SoundFiles, WithoutAnAudioDevicePlayingFailsQuietly) {
    using namespace sounds;
    // A valid one-sample WAV file.
    std::string wav = "RIFF";
    // These helpers append an integer's bytes in memory order, which is the low-byte-first order
    // of WAV on a little-endian machine.
    auto le32 = [&](uint32_t v) { wav.append(reinterpret_cast<const char*>(&v), 4); };
    auto le16 = [&](uint16_t v) { wav.append(reinterpret_cast<const char*>(&v), 2); };
    // The size after RIFF counts what follows it: 4 bytes for WAVE, 8 + 16 for the format chunk
    // and 8 + 2 for the data chunk, 38 in total.
    le32(38);
    wav += "WAVEfmt ";
    // PCM with one channel at 8000 samples a second; with 2 bytes a sample that makes 16000 bytes
    // a second.
    le32(16), le16(1), le16(1), le32(8000), le32(16000), le16(2), le16(16);
    wav += "data";
    le32(2), le16(0);
    ScopedPlayer on(nullptr, TRUE);
    auto sound = SoundFrom(Write("one.wav", wav), CSoundObject::PlayOnce, "");
    EXPECT_NO_THROW(sound->Play());
    // Playing again after a first attempt that may have failed must not throw either.
    EXPECT_NO_THROW(sound->Play());
    EXPECT_NO_THROW(sound->Stop());
    EXPECT_EQ(sound->GetDataSize(), wav.size());
    EXPECT_TRUE(m_prompts.Asked().size() == 0);
}

TEST_F(SoundFiles, ASoundDroppedOnAnObjectIsTakenUnlessItLinksElsewhere) {
    class Target : public CTolvekObj {
    public:
        using CTolvekObj::CTolvekObj;
        // Kind 3 is the one this target takes, so the refusal of kind 6 below comes from the
        // object and not from a link.
        BOOL AcceptsDropKind(int kind) const override { return kind == 3; }
    };
    auto linkTo = [](Target& t, const char* url) {
        auto* link = new CHyperLink;
        link->SetName("L");
        link->SetURL(url);
        t.SetLink(link);
    };
    Target plain(CRect(0, 0, 10, 10)), page(CRect(0, 0, 10, 10)), midi(CRect(0, 0, 10, 10));
    linkTo(page, "http://example.com/index.html");
    linkTo(midi, "http://example.com/tune.mid");
    EXPECT_TRUE(CSoundObject::AcceptsSoundDropOn(&plain, 3));
    EXPECT_FALSE(CSoundObject::AcceptsSoundDropOn(&plain, 6));
    // The link decides here: one to an .html page refuses the sound, while one to a .mid file,
    // itself a sound, lets it through. A null target is refused as well.
    EXPECT_FALSE(CSoundObject::AcceptsSoundDropOn(&page, 3));
    EXPECT_TRUE(CSoundObject::AcceptsSoundDropOn(&midi, 3));
    EXPECT_FALSE(CSoundObject::AcceptsSoundDropOn(nullptr, 3));
}

TEST(AudioClipTable, StaysEmptyWhateverThePageHolds) {
    CTolvekDoc page;
    // Both places that can hold a sound are filled, the background and an object, and neither one
    // adds a clip.
    page.GetBackground()->SetSound(new CSoundObject);
    auto* object = new CDrawRect(CRect(0, 0, 10, 10));
    object->SetSound(new CSoundObject);
    page.InsertObject(object);
    EXPECT_FALSE(page.HasAudioClips());
    EXPECT_FALSE(page.GetAudioClipTable().HasObjectClips());
    EXPECT_EQ(page.GetAudioClipTable().GetNextClipNumber(), 1);
    EXPECT_EQ(object->GetSound()->GetClipNumber(), -1);
    CString path = "/out";
    // Starts as TRUE so that the FALSE checked below must have been set by the call.
    BOOL written = TRUE;
    EXPECT_EQ(object->GetSound()->ExportSound(path, "CLIP1", written), 0);
    EXPECT_FALSE(written);
    // The path is extended with the clip name although nothing was written, so the return value 0
    // and the path do not show that a file exists; written does.
    EXPECT_EQ(path, "/out/CLIP1");
}
