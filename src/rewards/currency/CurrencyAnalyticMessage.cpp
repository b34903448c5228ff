/*
 * Builds the text of a currency record outside the class template, so that the template's header
 * does not have to include the record text builder.
 */
#include "rewards/currency/CurrencyAnalyticMessage.h"

#include "analytics/messages/RecordText.h"

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {

std::string CurrencyAnalyticText(std::string_view recordName, std::string_view balanceField, int32_t count,
                                 int32_t balance, const std::string& source) {
    return RecordText(recordName).Field("count", count).Field(balanceField, balance).Field("source", source).Finish();
}

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global
