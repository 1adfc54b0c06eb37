#include "recording_canvas.h"

namespace tarvolin::testing {

float fake_text_width(std::string_view text, int size) {
    return 10.0f * static_cast<float>(text.size()) * static_cast<float>(size) / 20.0f;
}

void RecordingCanvas::clear(Colour colour) {
    Call call;
    call.kind = CallKind::Clear;
    call.colour = colour;
    calls.push_back(std::move(call));
}

void RecordingCanvas::fill_rect(Rect rect, Colour colour) {
    Call call;
    call.kind = CallKind::FillRect;
    call.rect = rect;
    call.colour = colour;
    calls.push_back(std::move(call));
}

void RecordingCanvas::outline_rect(Rect rect, float thickness, Colour colour) {
    Call call;
    call.kind = CallKind::OutlineRect;
    call.rect = rect;
    call.thickness = thickness;
    call.colour = colour;
    calls.push_back(std::move(call));
}

void RecordingCanvas::fill_circle(Vec2 centre, float radius, Colour colour) {
    Call call;
    call.kind = CallKind::FillCircle;
    call.a = centre;
    call.radius = radius;
    call.colour = colour;
    calls.push_back(std::move(call));
}

void RecordingCanvas::fill_ellipse(Vec2 centre, float radius_x, float radius_y,
                                   float rotation_degrees, Colour colour) {
    Call call;
    call.kind = CallKind::FillEllipse;
    call.a = centre;
    call.radius = radius_x;
    call.radius_y = radius_y;
    call.rotation = rotation_degrees;
    call.colour = colour;
    calls.push_back(std::move(call));
}

void RecordingCanvas::fill_triangle(Vec2 a, Vec2 b, Vec2 c, Colour colour) {
    Call call;
    call.kind = CallKind::FillTriangle;
    call.a = a;
    call.b = b;
    call.c = c;
    call.colour = colour;
    calls.push_back(std::move(call));
}

void RecordingCanvas::draw_line(Vec2 from, Vec2 to, float thickness, Colour colour) {
    Call call;
    call.kind = CallKind::Line;
    call.a = from;
    call.b = to;
    call.thickness = thickness;
    call.colour = colour;
    calls.push_back(std::move(call));
}

void RecordingCanvas::draw_texture(const Texture& texture, Vec2 top_left, Colour tint) {
    Call call;
    call.kind = CallKind::Texture;
    call.texture = texture.id();
    call.a = top_left;
    call.colour = tint;
    calls.push_back(std::move(call));
}

void RecordingCanvas::draw_texture_ex(const Texture& texture, const TextureDraw& how) {
    Call call;
    call.kind = CallKind::TextureEx;
    call.texture = texture.id();
    call.draw = how;
    call.colour = how.tint;
    calls.push_back(std::move(call));
}

TextureSize RecordingCanvas::texture_size(const Texture& texture) const {
    return store_ == nullptr ? TextureSize{} : store_->texture_size(texture.id());
}

void RecordingCanvas::draw_text(std::string_view text, Vec2 baseline_left, int size,
                                Colour colour) {
    Call call;
    call.kind = CallKind::Text;
    call.text = std::string(text);
    call.a = baseline_left;
    call.size = size;
    call.colour = colour;
    calls.push_back(std::move(call));
}

float RecordingCanvas::text_width(std::string_view text, int size) {
    return fake_text_width(text, size);
}

std::vector<Call> RecordingCanvas::of_kind(CallKind kind) const {
    std::vector<Call> found;
    for (const Call& call : calls) {
        if (call.kind == kind) {
            found.push_back(call);
        }
    }
    return found;
}

std::size_t RecordingCanvas::count(CallKind kind) const {
    std::size_t n = 0;
    for (const Call& call : calls) {
        n += call.kind == kind ? 1 : 0;
    }
    return n;
}

std::vector<Call> RecordingCanvas::texts(std::string_view text) const {
    std::vector<Call> found;
    for (const Call& call : calls) {
        if (call.kind == CallKind::Text && call.text == text) {
            found.push_back(call);
        }
    }
    return found;
}

bool RecordingCanvas::has_text(std::string_view text) const {
    return index_of_text(text) != npos;
}

std::size_t RecordingCanvas::index_of_text(std::string_view text) const {
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].kind == CallKind::Text && calls[i].text == text) {
            return i;
        }
    }
    return npos;
}

}  // namespace tarvolin::testing
