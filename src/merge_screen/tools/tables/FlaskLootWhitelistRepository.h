#pragma once
#include "data/static_data/FileRepository.h"

#include <map>
#include <set>
#include <string>

namespace Orchardy::Scripts::MergeScreen::Tools {

// The categories the flask may draw loot from, and those its bonus cards
// come from with the highest level a card may show. Read from
// "flaskLootWhitelist" (and, with the same layout, "giftWhitelist").
class FlaskLootWhitelistRepository final : public Data::FileRepository {
public:
    using FileRepository::FileRepository;

    const std::set<std::string>& categories() const { return _categories; }
    const std::map<std::string, int>& bonusCategories() const { return _bonusCategories; }

protected:
    void OnLoaded(const std::string& fileData) override;

private:
    std::set<std::string> _categories;
    std::map<std::string, int> _bonusCategories;
};

} // namespace Orchardy::Scripts::MergeScreen::Tools
