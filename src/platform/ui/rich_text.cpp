/*
 * Turns tagged text into lines of styled runs in a single pass. ParseRichText scans for '<', asks
 * ReadTag what stands there, and on an accepted tag flushes the literal text before it to Builder
 * in the style then in force. Open colours and sizes are held on stacks and bold as a depth count.
 * Text that is not an accepted tag simply stays in the pending literal range.
 */
#include "platform/ui/rich_text.h"

#include <charconv>

namespace sw {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The whole string must be a positive number, so "12px" fails. out may be overwritten even on
// failure.
bool ParseSize(std::string_view s, float& out) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end && out > 0.0f;
}

enum class TagKind { None, Bold, Color, Size, EndBold, EndColor, EndSize };

// Recognises the tag starting at text[0] == '<'; sets length and, for opening tags, the value.
TagKind ReadTag(std::string_view text, size_t& length, Color& color, float& size) {
    const size_t close = text.find('>');
    if (close == std::string_view::npos) return TagKind::None;
    const std::string_view body = text.substr(1, close - 1);
    // Set before the tag is recognised, so length means something only when the result is not
    // None.
    length = close + 1;
    if (body == "b") return TagKind::Bold;
    if (body == "/b") return TagKind::EndBold;
    if (body == "/color") return TagKind::EndColor;
    if (body == "/size") return TagKind::EndSize;
    if (body.starts_with("color=")) {
        std::string_view v = body.substr(6);
        // The value may be wrapped in double quotes. The '#' is required here, although
        // ParseHexColor accepts colours without it.
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        if (!v.starts_with('#')) return TagKind::None;
        return ParseHexColor(v, color) ? TagKind::Color : TagKind::None;
    }
    if (body.starts_with("size=")) return ParseSize(body.substr(5), size) ? TagKind::Size : TagKind::None;
    return TagKind::None;
}

// Keeps at least one line present, so Append can use the last line and empty text still yields one
// blank line.
class Builder {
public:
    Builder() { out_.lines.emplace_back(); }

    void Append(std::string_view s, const RichStyle& style) {
        if (s.empty()) return;
        auto& runs = out_.lines.back().runs;
        // Equal neighbouring styles are merged, so a tag that changes nothing does not split a
        // run.
        if (runs.empty() || !(runs.back().style == style)) runs.push_back({std::string(), style});
        runs.back().text += s;
    }
    void NewLine() { out_.lines.emplace_back(); }
    RichText Take() { return std::move(out_); }

private:
    RichText out_;
};

}  // namespace

bool ParseHexColor(std::string_view hex, Color& out) {
    if (hex.starts_with('#')) hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return false;
    // Alpha starts at 1 and stays so for six digits. A pair "80" gives 128 / 255, about 0.5.
    float ch[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        const int hi = HexDigit(hex[2 * i]), lo = HexDigit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    // Written only after every digit has passed, so a malformed colour leaves out untouched.
    out = Color(ch[0], ch[1], ch[2], ch[3]);
    return true;
}

std::string RichText::PlainText() const {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) out += '\n';
        for (const RichRun& r : lines[i].runs) out += r.text;
    }
    return out;
}

RichText ParseRichText(std::string_view text, const RichStyle& base, bool rich) {
    Builder b;
    // One stack per tag kind: closing a tag restores what was in force before it.
    std::vector<Color> colors;
    std::vector<float> sizes;
    // A depth, not a flag: in <b><b>x</b>y</b> the y is still bold.
    int bold = 0;
    // The innermost colour replaces the outer ones, and its alpha is scaled by base's alone: 0.5
    // under a base of 0.5 gives 0.25.
    auto current = [&] {
        RichStyle s = base;
        if (!colors.empty()) {
            s.color = colors.back();
            s.color.a *= base.color.a;
        }
        if (!sizes.empty()) s.size = sizes.back();
        if (bold > 0) s.bold = true;
        return s;
    };

    size_t i = 0, literalStart = 0;
    // Emits the pending text up to end, splitting at '\n'. It reads the current style, so it must
    // run before a tag changes the stacks or the bold depth.
    auto flush = [&](size_t end) {
        size_t from = literalStart;
        for (size_t k = literalStart; k < end; ++k)
            if (text[k] == '\n') {
                b.Append(text.substr(from, k - from), current());
                b.NewLine();
                from = k + 1;
            }
        b.Append(text.substr(from, end - from), current());
    };
    while (i < text.size()) {
        if (!rich || text[i] != '<') {
            ++i;
            continue;
        }
        size_t length = 0;
        Color color;
        float size = 0;
        const TagKind tag = ReadTag(text.substr(i), length, color, size);
        bool consumed = true;
        switch (tag) {
            case TagKind::None: consumed = false; break;
            case TagKind::Bold: flush(i); ++bold; break;
            case TagKind::Color: flush(i); colors.push_back(color); break;
            case TagKind::Size: flush(i); sizes.push_back(size); break;
            case TagKind::EndBold:
                if (bold == 0) consumed = false;
                else { flush(i); --bold; }
                break;
            case TagKind::EndColor:
                if (colors.empty()) consumed = false;
                else { flush(i); colors.pop_back(); }
                break;
            case TagKind::EndSize:
                if (sizes.empty()) consumed = false;
                else { flush(i); sizes.pop_back(); }
                break;
        }
        if (consumed) {
            i += length;
            literalStart = i;
        } else {
            // Only the '<' is passed over, so a tag inside the rejected text is still found: in
            // "<x<b>" the "<x" stays literal and <b> opens bold.
            ++i;
        }
    }
    // Emits what follows the last tag, with any unclosed tags still in force.
    flush(text.size());
    return b.Take();
}

}  // namespace sw
