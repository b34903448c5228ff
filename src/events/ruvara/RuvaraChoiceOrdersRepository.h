#pragma once
#include "data/static_data/FileRepository.h"
#include "events/ruvara/StaticChoiceOrder.h"

#include <string>
#include <vector>

namespace Orchardy::Scripts::SpecialEvents::Ruvara {

// "ruvaraChoiceOrders": the variants of the Ruvara choice order, in file order.
class RuvaraChoiceOrdersRepository final : public Data::FileRepository {
public:
    static constexpr const char* FALLBACK_CONFIG_ID = "ruvara_choice_config_fallback";

    using FileRepository::FileRepository;

    const std::vector<StaticChoiceOrder>& orders() const { return _orders; }

    // The variants of a table's text. Rows without a first ingredient are
    // dropped before any check; a variant without an id, with an id used
    // before, a lifetime below 1 s or a missing card fails the whole table.
    static std::vector<StaticChoiceOrder> Parse(const std::string& fileData);
    // The analytics label of a card's reward type.
    static std::string CardAnalyticsType(const std::string& sheetType);

protected:
    void OnLoaded(const std::string& fileData) override { _orders = Parse(fileData); }

private:
    std::vector<StaticChoiceOrder> _orders;
};

} // namespace Orchardy::Scripts::SpecialEvents::Ruvara
