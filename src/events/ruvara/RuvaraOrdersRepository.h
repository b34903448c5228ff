#pragma once
#include "data/static_data/FileRepository.h"
#include "events/ruvara/StaticOrder.h"

#include <vector>

namespace Orchardy::Scripts::SpecialEvents::Ruvara {

// "ruvaraOrders": the chain of Ruvara orders in the order it posts them.
// Rows without a first ingredient are left out and do not count as rows.
class RuvaraOrdersRepository final : public Data::FileRepository {
public:
    static constexpr const char* FIRST_ORDER_NAME = "first_ruvara_order";

    using FileRepository::FileRepository;

    const std::vector<StaticOrder>& orders() const { return _orders; }

protected:
    void OnLoaded(const std::string& fileData) override;

private:
    std::vector<StaticOrder> _orders;
};

} // namespace Orchardy::Scripts::SpecialEvents::Ruvara
