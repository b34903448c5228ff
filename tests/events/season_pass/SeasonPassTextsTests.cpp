/*
 * Checks how season pass texts are looked up in a localization table and filled with numbers, and
 * which text shows when the table cannot supply one. Table installs a repository in the static
 * LocalizationUtils and removes it afterwards, so tests that want no table clear that shared state
 * themselves. StyleOf supplies the key and the English pattern that BuildDescription works from.
 */
#include "events/season_pass/views/SeasonPassTaskStyle.h"
#include "events/season_pass/views/SeasonPassTexts.h"

#include "data/localization/LocalizationStringRepository.h"
#include "data/localization/LocalizationUtils.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace Orchardy::Scripts::Core;
namespace SeasonPass = Orchardy::Scripts::Events::SeasonPass;
using SeasonPass::ESeasonPassTaskType;
using SeasonPass::SeasonPassTaskStyle;
using SeasonPass::SeasonPassTexts;

// The unclosed {0 in the Russian coin text and the empty Ukrainian merge cell are inputs that the
// cases below rely on; repairing either would remove a fallback case.
const char* kTable = R"([
  {"id": "season_pass.task.earn_coins", "en": "Earn {0} coins", "ua": "Зароби {0} монет", "ru": "Заработай {0"},
  {"id": "season_pass.task.make_merges", "en": "Make {0} merges", "ua": "", "ru": "Сделай {0} объединений"}
])";

// The lookup over a small table in one language, taken down after the test.
struct Table {
    explicit Table(SystemLanguage language) {
        auto repository = std::make_shared<LocalizationStringRepository>([](const std::string&) { return std::string(kTable); });
        repository->Setup(language);
        repository->Load("localization");
        LocalizationUtils::Init(repository);
    }
    // LocalizationUtils keeps its repository beyond this object's life, so without the reset the
    // last language would leak into later tests.
    ~Table() { LocalizationUtils::Init(nullptr); }
};

// The styles' formats as the shipped templates write them.
SeasonPassTaskStyle StyleOf(ESeasonPassTaskType type) {
    SeasonPassTaskStyle style;
    style.isSet = true;
    switch (type) {
    case ESeasonPassTaskType::EarnCoins: style.descriptionKey = "season_pass.task.earn_coins"; style.descriptionPlural = "Earn {0} coins"; break;
    case ESeasonPassTaskType::CompleteOrders:
        style.descriptionKey = "season_pass.task.complete_orders";
        style.descriptionPlural = "Complete {0} orders";
        break;
    case ESeasonPassTaskType::MakeMerges: style.descriptionKey = "season_pass.task.make_merges"; style.descriptionPlural = "Make {0} merges"; break;
    }
    return style;
}

TEST(SeasonPassTexts, TaskDescriptionsComeFromTheTableAndFallBackToEnglish) {
    struct Case {
        SystemLanguage language;
        ESeasonPassTaskType type;
        std::string expected;
    } cases[] = {
        {SystemLanguage::Ukrainian, ESeasonPassTaskType::EarnCoins, "Зароби 150 монет"},
        // A translation that does not format shows the English pattern.
        {SystemLanguage::Russian, ESeasonPassTaskType::EarnCoins, "Earn 150 coins"},
        {SystemLanguage::Russian, ESeasonPassTaskType::MakeMerges, "Сделай 150 объединений"},
        // An empty cell and a key the table lacks.
        {SystemLanguage::Ukrainian, ESeasonPassTaskType::MakeMerges, "Make 150 merges"},
        {SystemLanguage::Ukrainian, ESeasonPassTaskType::CompleteOrders, "Complete 150 orders"},
    };
    for (const Case& c : cases) {
        // Built inside the loop so that each case gets its own language; the destructor has
        // cleared the previous table before the next one is installed.
        Table table(c.language);
        EXPECT_EQ(StyleOf(c.type).BuildDescription(150), c.expected) << static_cast<int>(c.language);
    }
}

TEST(SeasonPassTexts, AStyleWithoutAFormatDescribesNothing) {
    LocalizationUtils::Init(nullptr);
    SeasonPassTaskStyle style;
    // Only the key is filled in. With no English pattern to fall back to, the result is empty and
    // not the key itself.
    style.descriptionKey = "season_pass.task.earn_coins";
    EXPECT_EQ(style.BuildDescription(5), "");
}

TEST(SeasonPassTexts, WithoutTheLanguageServiceTheEnglishTextShows) {
    LocalizationUtils::Init(nullptr);
    // The arguments fill the pattern by position: 3 goes to {0} and 120 to {1}.
    EXPECT_EQ(SeasonPassTexts::Format("season_pass.level_points", "Level {0}  ·  {1} points", 3, 120), "Level 3  ·  120 points");
    EXPECT_EQ(SeasonPassTexts::Get("season_pass.unlock", "Unlock"), "Unlock");
}

} // namespace
