#include "ui/stretchable_svg.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <regex>

#include "engine/resources.h"
#include "platform/log.h"

namespace Rimefold {
namespace {

std::optional<float> Attribute(const std::string& element, const char* name) {
    const std::regex pattern(std::string("\\s") + name + "\\s*=\\s*['\"]([-+0-9.eE]+)['\"]");
    std::smatch match;
    if (!std::regex_search(element, match, pattern)) return std::nullopt;
    return std::stof(match[1].str());
}

std::string Number(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
    return buffer;
}

std::string SetAttribute(const std::string& element, const char* name, float value) {
    const std::regex pattern(std::string("(\\s") + name + "\\s*=\\s*['\"])[-+0-9.eE]+(['\"])");
    std::smatch match;
    if (!std::regex_search(element, match, pattern)) return element;
    // Spliced by hand: "$1" followed by the digits of the value would read as a later group.
    return match.prefix().str() + match[1].str() + Number(value) + match[2].str() + match.suffix().str();
}

// Grows a span [start, start + length] across the middle, or moves it when it lies past it.
void Stretch(float& start, float* length, float middle, float grow) {
    const float end = start + (length != nullptr ? *length : 0.0f);
    if (length != nullptr && start < middle && end > middle) {
        *length += grow;
    } else if (start >= middle) {
        start += grow;
    }
}

std::string StretchElement(const std::string& element, Vec2 design, Vec2 grow) {
    const bool isRect = element.rfind("<rect", 0) == 0;
    const char* xName = isRect ? "x" : "cx";
    const char* yName = isRect ? "y" : "cy";
    std::string out = element;
    float x = Attribute(element, xName).value_or(0.0f);
    float y = Attribute(element, yName).value_or(0.0f);
    std::optional<float> w = isRect ? Attribute(element, "width") : std::nullopt;
    std::optional<float> h = isRect ? Attribute(element, "height") : std::nullopt;
    const float oldX = x;
    const float oldY = y;
    Stretch(x, w ? &*w : nullptr, design.x / 2.0f, grow.x);
    Stretch(y, h ? &*h : nullptr, design.y / 2.0f, grow.y);
    if (x != oldX) {
        out = Attribute(out, xName) ? SetAttribute(out, xName, x) : out.insert(5, std::string(" ") + xName + "='" + Number(x) + "'");
    }
    if (y != oldY) {
        out = Attribute(out, yName) ? SetAttribute(out, yName, y) : out.insert(5, std::string(" ") + yName + "='" + Number(y) + "'");
    }
    if (w) out = SetAttribute(out, "width", *w);
    if (h) out = SetAttribute(out, "height", *h);
    return out;
}

}  // namespace

std::string StretchSvg(std::string_view svgText, Vec2 size) {
    std::string svg(svgText);
    const std::regex root("<svg[^>]*>");
    std::smatch rootMatch;
    if (!std::regex_search(svg, rootMatch, root)) return svg;
    const std::string rootTag = rootMatch.str();
    const std::optional<float> w = Attribute(rootTag, "width");
    const std::optional<float> h = Attribute(rootTag, "height");
    if (!w || !h) return svg;
    const Vec2 design{*w, *h};
    const Vec2 grow = size - design;

    std::string newRoot = SetAttribute(SetAttribute(rootTag, "width", size.x), "height", size.y);
    newRoot = std::regex_replace(newRoot, std::regex("viewBox\\s*=\\s*['\"][^'\"]*['\"]"),
                                 "viewBox='0 0 " + Number(size.x) + " " + Number(size.y) + "'");

    std::string out;
    out.reserve(svg.size() + 256);
    out += svg.substr(0, static_cast<size_t>(rootMatch.position()));
    out += newRoot;
    const std::string body = rootMatch.suffix().str();
    const std::regex shape("<(rect|circle|ellipse)\\b[^>]*>");
    auto last = body.cbegin();
    for (std::sregex_iterator it(body.cbegin(), body.cend(), shape), end; it != end; ++it) {
        out.append(last, body.cbegin() + it->position());
        out += StretchElement(it->str(), design, grow);
        last = body.cbegin() + it->position() + it->length();
    }
    out.append(last, body.cend());
    return out;
}

const Sprite* StretchedArt(std::string_view name, Vec2 size) {
    const int w = static_cast<int>(std::lround(size.x));
    const int h = static_cast<int>(std::lround(size.y));
    const std::string key = "art/ui/" + std::string(name) + "@" + std::to_string(w) + "x" + std::to_string(h);
    const std::optional<std::string> source = Resources::ReadBytes("art/ui/" + std::string(name) + ".svg");
    if (!source) {
        Log::Error("[UI] missing art art/ui/" + std::string(name) + ".svg");
        return nullptr;
    }
    return Resources::SpriteFromSvg(key, StretchSvg(*source, {static_cast<float>(w), static_cast<float>(h)}));
}

}  // namespace Rimefold
