#include "ModelTestSupport.h"

#include "editor/model/SoundObject.h"

#include "platform/core/UserPrompts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace modeltest;
namespace fs = std::filesystem;

namespace {
class SoundFiles : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = fs::temp_directory_path() / ("vantrel-sound-" + std::to_string(::getpid()));
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }
    std::string Write(const char* name, const std::string& bytes) {
        fs::path p = m_folder / name;
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
    fs::path m_folder;
    CScriptedPrompts m_prompts;
    CScopedPrompts m_scope{&m_prompts};
};

TEST_F(SoundFiles, ReadsTheWholeFileIntoThePage) {
    std::string path = Write("ding.wav", std::string("RIFF\0\x01\x02", 7));
    CSoundObject sound;
    ASSERT_TRUE(sound.LoadFile(path.c_str()));
    EXPECT_EQ(sound.GetFilePath(), path.c_str());
    EXPECT_EQ(sound.GetDataSize(), 7u);
    EXPECT_EQ(sound.GetData()[6], 0x02);
    EXPECT_TRUE(m_prompts.Asked().empty());

    sound.SetPlayMode(CSoundObject::PlayRepeat);
    sound.SetRepeatCount("3");
    sound.SetStartAutomatically(TRUE);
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
    EXPECT_FALSE(sound.LoadFile((m_folder / "missing.wav").c_str()));
    EXPECT_FALSE(sound.HasData());
    EXPECT_EQ(sound.GetFilePath(), "");
    ASSERT_EQ(m_prompts.Asked().size(), 1u);
    EXPECT_EQ(m_prompts.Asked()[0].text.Left(36), "The sound file could not be opened: ");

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
    for (auto [extension, sound] : cases)
        EXPECT_EQ(CSoundObject::IsSoundFileExtension(extension), sound) << extension;
}
} // namespace
