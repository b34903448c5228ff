#include "events/season_pass/views/SeasonPassTaskRow.h"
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
using SeasonPass::SeasonPassTaskRow;
using SeasonPass::SeasonPassTexts;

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
    ~Table() { LocalizationUtils::Init(nullptr); }
};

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
        Table table(c.language);
        EXPECT_EQ(SeasonPassTaskRow::Describe(c.type, 150), c.expected) << static_cast<int>(c.language);
    }
}

TEST(SeasonPassTexts, WithoutTheLanguageServiceTheEnglishTextShows) {
    LocalizationUtils::Init(nullptr);
    EXPECT_EQ(SeasonPassTexts::Format("season_pass.level_points", "Level {0}  ·  {1} points", 3, 120), "Level 3  ·  120 points");
    EXPECT_EQ(SeasonPassTexts::Get("season_pass.unlock", "Unlock"), "Unlock");
}

} // namespace
