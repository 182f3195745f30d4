/*
 * Plays one in-memory sound at a time by handing GStreamer's playbin the URI of a temporary copy
 * of the bytes. PlayMemory and Stop take the same mutex and both go through StopLocked, so the old
 * pipeline and its file are gone before another sound starts. GetSoundPlayer answers with the
 * player given to SetSoundPlayer, else with the single GStreamer player, which is created on first
 * use.
 */
#include "editor/model/page/SoundPlayer.h"

#include "editor/model/page/ObjectServices.h"

#include <gst/gst.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <unistd.h>

namespace {
// The bytes go to a private scratch file, which playbin reads like any sound file.
class CGStreamerPlayer : public ISoundPlayer {
public:
    ~CGStreamerPlayer() override { Stop(); }

    BOOL PlayMemory(const BYTE* data, size_t size) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The old sound ends first, even when the new data turns out to be empty or unplayable.
        StopLocked();
        if (!data || !size || !Initialized())
            return FALSE;
        if (!WriteScratchFile(data, size))
            return FALSE;
        m_pipeline = gst_element_factory_make("playbin", nullptr);
        if (!m_pipeline) {
            StopLocked();
            return FALSE;
        }
        // The factory returns a floating reference; sinking it makes this player an owner, and the
        // unref in StopLocked gives that reference back.
        gst_object_ref_sink(m_pipeline);
        gchar* uri = gst_filename_to_uri(m_strScratch.c_str(), nullptr);
        // Sound only: a media file never opens a video window of its own.
        constexpr guint kPlayAudio = 0x2;
        g_object_set(m_pipeline, "uri", uri, "flags", kPlayAudio, nullptr);
        g_free(uri);
        if (gst_element_set_state(m_pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
            StopLocked();
            return FALSE;
        }
        return TRUE;
    }

    void Stop() override {
        std::lock_guard<std::mutex> lock(m_mutex);
        StopLocked();
    }

private:
    static bool Initialized() {
        static const bool ok = gst_init_check(nullptr, nullptr, nullptr);
        return ok;
    }

    // The path is recorded as soon as the file exists, so StopLocked can delete it even after a
    // short write.
    bool WriteScratchFile(const BYTE* data, size_t size) {
        std::error_code error;
        std::string pattern = (std::filesystem::temp_directory_path(error) / "vantrel-sound-XXXXXX").string();
        if (error)
            return false;
        int fd = ::mkstemp(pattern.data());
        if (fd < 0)
            return false;
        m_strScratch = pattern;
        size_t written = 0;
        while (written < size) {
            ssize_t n = ::write(fd, data + written, size - written);
            if (n <= 0)
                break;
            written += static_cast<size_t>(n);
        }
        ::close(fd);
        return written == size;
    }

    // The caller holds m_mutex. The pipeline is set to NULL before the file is removed, so playbin
    // has let go of it by then.
    void StopLocked() {
        if (m_pipeline) {
            gst_element_set_state(m_pipeline, GST_STATE_NULL);
            gst_object_unref(m_pipeline);
            m_pipeline = nullptr;
        }
        if (!m_strScratch.empty()) {
            std::remove(m_strScratch.c_str());
            m_strScratch.clear();
        }
    }

    std::mutex m_mutex;
    GstElement* m_pipeline = nullptr;
    std::string m_strScratch;
};

ISoundPlayer* g_player = nullptr;
} // namespace

ISoundPlayer& GetGStreamerSoundPlayer() {
    static CGStreamerPlayer player;
    return player;
}

ISoundPlayer& GetSoundPlayer() {
    return g_player ? *g_player : GetGStreamerSoundPlayer();
}

// Only the address is kept, so the installed player must outlive its use.
void SetSoundPlayer(ISoundPlayer* player) {
    g_player = player;
}

BOOL GetPlaySoundsPreference() {
    const IShellPreferences* shell = GetShellPreferences();
    return shell ? shell->GetPlaySounds() : FALSE;
}
