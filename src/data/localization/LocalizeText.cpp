/*
 * Shows a key's text in the node's text element, trimmed, suffixed and recased as the settings
 * ask, and again on each language change. Start subscribes to the language, and a notification
 * runs Localize, which gets its string from BuildText. The case helpers work directly on UTF-8
 * bytes.
 */
#include "data/localization/LocalizeText.h"

#include "data/localization/ILocalizationService.h"
#include "data/localization/LocalizationUtils.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"

#include <cstdint>

namespace Orchardy::Scripts::Core {

namespace {

// Case mapping for the alphabets the game ships: Latin and Cyrillic in UTF-8
// (а..я <-> А..Я, ѐ..џ <-> Ѐ..Џ). Other characters stay as they are.
uint32_t MapCase(uint32_t cp, bool upper) {
    if (upper) {
        if (cp >= 'a' && cp <= 'z') return cp - 0x20;
        if (cp >= 0x430 && cp <= 0x44F) return cp - 0x20;
        // These letters lie 0x50 from their capitals, not 0x20: ё at 0x451 becomes Ё at 0x401.
        if (cp >= 0x450 && cp <= 0x45F) return cp - 0x50;
    } else {
        if (cp >= 'A' && cp <= 'Z') return cp + 0x20;
        if (cp >= 0x410 && cp <= 0x42F) return cp + 0x20;
        if (cp >= 0x400 && cp <= 0x40F) return cp + 0x50;
    }
    return cp;
}

// Maps the characters of text[from, to) and leaves the rest untouched.
std::string ChangeCase(const std::string& text, bool upper, size_t from = 0, size_t to = std::string::npos) {
    std::string out = text.substr(0, from);
    const size_t end = std::min(to, text.size());
    size_t i = from;
    for (; i < end; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out.push_back(static_cast<char>(MapCase(c, upper)));
            continue;
        }
        // 0xD0 and 0xD1 lead the characters U+0400 to U+047F, which cover the Cyrillic ranges of
        // MapCase.
        if ((c == 0xD0 || c == 0xD1) && i + 1 < text.size()) {
            // For я, bytes D1 8F, 0x11 << 6 is 0x440 and 0x0F makes it 0x44F. Upper case gives
            // 0x42F, written as D0 AF, so the lead byte can change as well.
            const uint32_t cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
            const uint32_t mapped = MapCase(cp, upper);
            out.push_back(static_cast<char>(0xC0 | (mapped >> 6)));
            out.push_back(static_cast<char>(0x80 | (mapped & 0x3F)));
            ++i;
            continue;
        }
        out.push_back(static_cast<char>(c));
    }
    // When a two-byte character straddles the end, i is already past it, and copying from i keeps
    // its second byte from appearing twice.
    out.append(text, std::min(i, text.size()), std::string::npos);
    return out;
}

// Bytes of the UTF-8 character starting at text[0].
size_t FirstCharLength(const std::string& text) {
    const auto c = static_cast<unsigned char>(text[0]);
    // Tested from the highest lead byte down, because 0xF0 would pass the lower tests too. The
    // lead byte D1 of я gives 2.
    if (c >= 0xF0) return 4;
    if (c >= 0xE0) return 3;
    if (c >= 0xC0) return 2;
    return 1;
}

std::string Trim(const std::string& text) {
    const char* space = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(space);
    if (first == std::string::npos) return {};
    const size_t last = text.find_last_not_of(space);
    return text.substr(first, last - first + 1);
}

} // namespace

LocalizeText::LocalizeText(platform::scene::ComponentSettings& settings)
    : key(settings.GetString("key", "")),
      toUpperCase(settings.GetBool("toUpperCase", false)),
      toLowerCase(settings.GetBool("toLowerCase", false)),
      isUpperFirstLetter(settings.GetBool("isUpperFirstLetter", false)),
      addSuffix(settings.GetBool("addSuffix", false)),
      suffix(settings.GetString("suffix", "")) {}

void LocalizeText::Construct(di::Resolver& resolver) {
    GameBehaviour::Construct(resolver);
    // Optional here: the texts (no resources folder).
    _localizationService = resolver.TryResolve<ILocalizationService>();
}

void LocalizeText::Start() {
    _text = node().GetComponent<platform::ui::Text>();
    // Start goes on after this warning; Localize returns early while there is no text element.
    if (!_text) platform::Log::Warning("[LocalizeText] {}: no text element on the node", node().path());
    if (!_localizationService) {
        platform::Log::Error("[LocalizeText] {}: no localization service; the text is not localized", node().path());
        return;
    }
    collector.Add(_localizationService->CurrentLanguage().Subscribe([this](const SystemLanguage&) { Localize(); }));
}

void LocalizeText::Localize() {
    // An empty key leaves the element's text as it is, where LocalizeLabel would show "string is
    // null".
    if (key.empty() || !_text) return;
    _text->setText(BuildText());
}

std::string LocalizeText::BuildText() const {
    std::string text = Trim(LocalizationUtils::GetLocalizedString(key));
    // Added after the trim, so spaces in the suffix survive, and before the case steps, so it is
    // recased with the text.
    if (addSuffix) text += suffix;
    if (toUpperCase) text = ChangeCase(text, true);
    // With both case flags set, lower case wins because it runs last.
    if (toLowerCase) text = ChangeCase(text, false);
    if (isUpperFirstLetter && !text.empty()) {
        const size_t first = FirstCharLength(text);
        // Raises the first character, then lowers the rest: "hello WORLD" becomes "Hello world".
        // The split point holds for both calls because MapCase keeps each character's byte length.
        text = ChangeCase(ChangeCase(text, true, 0, first), false, first);
    }
    return text;
}

} // namespace Orchardy::Scripts::Core
