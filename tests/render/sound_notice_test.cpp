#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recording_canvas.h"
#include "render/sound_notice.h"

namespace tarvolin {
namespace {

using testing::Call;
using testing::CallKind;
using testing::RecordingCanvas;

std::vector<Call> texts(const RecordingCanvas& canvas) {
    std::vector<Call> found;
    for (const Call& call : canvas.calls) {
        if (call.kind == CallKind::Text) {
            found.push_back(call);
        }
    }
    return found;
}

TEST(SoundNotice, SaysWhatMDidThenFadesAndGoes) {
    struct Case {
        bool muted;
        float time_left;
        std::string text;  // empty: nothing drawn
        float alpha;       // of the white text over its shadow
    };
    const std::vector<Case> cases{
        {true, kSoundNoticeSeconds, "Sound off", 1},
        {false, kSoundNoticeSeconds, "Sound on", 1},
        {true, 0.6f, "Sound off", 1},
        {false, 0.2f, "Sound on", 0.5f},  // half way through its fade
        {true, 0, "", 0},
        {false, -3, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.time_left) + (c.muted ? " muted" : " sound on"));
        RecordingCanvas canvas;
        draw_sound_notice(canvas, c.muted, c.time_left);
        const std::vector<Call> drawn = texts(canvas);
        if (c.text.empty()) {
            EXPECT_TRUE(canvas.calls.empty());
            continue;
        }
        ASSERT_EQ(drawn.size(), 2u);  // shadow, then the text
        EXPECT_EQ(drawn[1].text, c.text);
        EXPECT_NEAR(drawn[1].colour.a, c.alpha, 1e-5f);
        // At the foot of the window, below the flight and above nothing else.
        EXPECT_GT(drawn[1].a.y, 560);
        EXPECT_LT(drawn[1].a.y, 640);
        // Centred.
        EXPECT_NEAR(drawn[1].a.x + testing::fake_text_width(c.text, drawn[1].size) / 2, 512, 1);
    }
}

}  // namespace
}  // namespace tarvolin
