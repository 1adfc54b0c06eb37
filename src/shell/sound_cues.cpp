#include "shell/sound_cues.h"

#include <algorithm>
#include <charconv>

#include "sim/bugs.h"

namespace tarvolin {

namespace {

// How a catch's popup is told from the others: its life and its insect's colour.
constexpr float kCatchPopupLife = 0.9f;

void add(FrameCues& cues, SoundCue cue) {
    if (cues.count < static_cast<int>(cues.cues.size())) {
        cues.cues[static_cast<std::size_t>(cues.count++)] = cue;
    }
}

SoundEffect catch_sound(BugKind kind) {
    switch (kind) {
        case BugKind::Gnat:
            return SoundEffect::CatchGnat;
        case BugKind::Beetle:
            return SoundEffect::CatchBeetle;
        case BugKind::Dragonfly:
            return SoundEffect::CatchDragonfly;
        case BugKind::Firefly:
            return SoundEffect::CatchFirefly;
    }
    return SoundEffect::CatchGnat;
}

bool same_colour(const Colour& a, const Colour& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool is_catch_popup(const Popup& popup, BugKind& kind) {
    if (popup.max_life != kCatchPopupLife) {
        return false;
    }
    for (int k = 0; k < kBugKindCount; ++k) {
        if (same_colour(bug_kinds[static_cast<std::size_t>(k)].colour, popup.colour)) {
            kind = static_cast<BugKind>(k);
            return true;
        }
    }
    return false;
}

// The multiplier a catch popup shows: "+3 x4" is x4, a plain "+3" is x1.
int multiplier_of(const Popup& popup) {
    const std::string_view text = popup.text;
    const std::size_t x = text.rfind(" x");
    int multiplier = 1;
    if (x != std::string_view::npos) {
        std::from_chars(text.data() + x + 2, text.data() + text.size(), multiplier);
    }
    return std::clamp(multiplier, 1, static_cast<int>(kMaxMultiplier));
}

// The catches of this frame, oldest first: their popups are the newest catch popups.
void add_catches(FrameCues& cues, const Game& after, std::uint32_t caught) {
    std::array<SoundCue, 12> found{};
    std::size_t count = 0;
    for (auto it = after.popups.rbegin(); it != after.popups.rend() && count < caught; ++it) {
        BugKind kind{};
        if (is_catch_popup(*it, kind) && count < found.size()) {
            found[count++] = SoundCue{catch_sound(kind), multiplier_of(*it) - 1};
        }
    }
    for (std::size_t i = count; i > 0; --i) {
        add(cues, found[i - 1]);
    }
}

}  // namespace

CueWatch watch_game(const Game& game) {
    return CueWatch{game.phase, game.bugs_caught, game.crashes, game.best_score, game.region_name};
}

FrameCues cues_between(const CueWatch& before, const Game& after) {
    FrameCues cues;
    const bool was_flying = before.phase == Phase::Flying;
    const bool took_off = after.phase == Phase::Flying && before.phase != Phase::Flying &&
                          before.phase != Phase::Paused;
    if (took_off) {
        add(cues, {SoundEffect::TakeOff, 0});
        return cues;
    }
    if (!was_flying) {
        return cues;
    }
    // The flying step's own order: catches, then a crash, then the miles and the end.
    if (after.bugs_caught > before.bugs_caught) {
        add_catches(cues, after, after.bugs_caught - before.bugs_caught);
    }
    if (after.crashes > before.crashes) {
        add(cues, {SoundEffect::Crash, 0});
    }
    if (after.region_name != before.region_name) {
        add(cues, {SoundEffect::RegionChime, 0});
    }
    if (after.phase == Phase::Tired) {
        add(cues, {SoundEffect::TooTired, 0});
    } else if (after.phase == Phase::Arrived) {
        const bool new_best = after.best_score > before.best_score;
        add(cues, {new_best ? SoundEffect::ArrivedBest : SoundEffect::Arrived, 0});
    }
    return cues;
}

}  // namespace tarvolin
