// The record the calendar promotions keep themselves: nothing is stored
// before it was read (so an early save leaves the player's stored text as it
// is), then whatever was read or defaulted.
#include "platform/core/FrameLoop.h"
#include "promotions/black_friday/BlackFridayPromotionService.h"
#include "promotions/diamond_pack/DiamondPackOfferService.h"
#include "promotions/disco_party/DiscoPartyService.h"
#include "promotions/energy_pact/EnergyPactService.h"

#include <gtest/gtest.h>

namespace promotest {
namespace {

namespace Promotions = Orchardy::Scripts::Promotions;

template <class TService>
class CalendarPromotionRecord : public ::testing::Test {
protected:
    platform::FrameLoop loop;
};

using CalendarPromotions = ::testing::Types<Promotions::DiamondPackOfferService, Promotions::EnergyPactService,
                                            Promotions::DiscoPartyService, Promotions::BlackFridayPromotionService>;
TYPED_TEST_SUITE(CalendarPromotionRecord, CalendarPromotions);

TYPED_TEST(CalendarPromotionRecord, StoresNothingBeforeItsRecordIsReadThenWhatWasReadThenTheDefaults) {
    typename TypeParam::Dependencies dependencies;
    dependencies.loop = &this->loop;
    TypeParam service(std::move(dependencies));
    EXPECT_FALSE(service.GetSave().has_value());

    typename TypeParam::SaveType read;
    read.isCheatRun = true;
    service.LoadSave(read, 1);
    ASSERT_TRUE(service.GetSave().has_value());
    EXPECT_TRUE(service.GetSave()->isCheatRun);
    EXPECT_TRUE(service.saveData().isCheatRun);

    service.LoadDefaults();
    ASSERT_TRUE(service.GetSave().has_value());
    EXPECT_FALSE(service.GetSave()->isCheatRun);
}

} // namespace
} // namespace promotest
