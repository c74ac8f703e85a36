/*
 * Moves a recorded game along its time line and finds where the pointer last was. Elapsed time
 * goes through advance and jumps through seek; both set position_ and hand its whole milliseconds
 * to replay_. Going forward plays further events in the same window, while going back rebuilds the
 * game.
 */
#include "input/replay_playback.h"

#include "engine/board.h"
#include "engine/frame_geometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace quarnel {

namespace {

// Floors rather than truncates, so a pointer just left of the image stays outside it: at 15 units
// a pixel, x = -1 gives pixel -1, not 0.
ClientPoint offsetBy(const ImageControl& image, const RecordedEvent& event) {
    return {image.left + static_cast<int>(std::floor(event.x / kUnitsPerPixel)),
            image.top + static_cast<int>(std::floor(event.y / kUnitsPerPixel))};
}

}  // namespace

std::optional<ClientPoint> recordedPointer(const GameRecord& record, std::size_t played, const Game& game) {
    for (std::size_t i = std::min(played, record.events.size()); i-- > 0;) {
        const RecordedEvent& event = record.events[i];
        switch (event.control) {
        case InputControl::cell: return offsetBy(game.controls.imgCell[static_cast<std::size_t>(event.cell)], event);
        case InputControl::face: return offsetBy(game.controls.imgStart, event);
        // The record does not say which of the counter images took the
        // press; they pass it on alike, and the mines counter stands for them.
        case InputControl::counter: return offsetBy(game.controls.imgLEDBack1, event);
        case InputControl::background: return offsetBy(ImageControl{}, event);
        case InputControl::timer: break;
        }
    }
    return std::nullopt;
}

// firstMs() reads replay_, so replay_ must stay declared before position_.
ReplayPlayback::ReplayPlayback(const GameRecord& record, const Game& look, std::string decimalSeparator)
    : record_(record), replay_(record, look, std::move(decimalSeparator)), position_(firstMs()) {}

void ReplayPlayback::play() {
    if (position() >= lastMs()) seek(firstMs());
    playing_ = true;
}

void ReplayPlayback::pause() { playing_ = false; }

void ReplayPlayback::setSpeed(std::size_t index) {
    if (index < kReplaySpeeds.size()) speed_ = index;
}

void ReplayPlayback::advance(std::int64_t wallMs) {
    if (!playing_ || wallMs <= 0) return;
    // Fractions are kept between calls: 5 ms at speed 0.25 adds 1.25, of which the replay sees 1.
    position_ = std::min<double>(position_ + static_cast<double>(wallMs) * kReplaySpeeds[speed_], lastMs());
    replay_.advanceTo(position());
    if (position() >= lastMs()) playing_ = false;
}

void ReplayPlayback::seek(std::int32_t ms) {
    const std::int32_t target = std::clamp(ms, firstMs(), lastMs());
    // Compares with the floored position, so seeking to 100 from 100.75 rebuilds nothing and just
    // drops the fraction.
    if (target < position()) {
        if (remaking) remaking();
        replay_.seek(target);
        ++generation_;
    } else {
        replay_.advanceTo(target);
    }
    position_ = target;
}

}  // namespace quarnel
