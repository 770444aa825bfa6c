#include "family/FamilyTable.h"

namespace kxtest {
namespace {

constexpr const char* kAlarmFields = "<alarm-type>3</alarm-type><channel-id>2</channel-id>"
                                     "<alarm-status>-1</alarm-status><alarm-time>4000000000</alarm-time>";

std::vector<Sent> SentRows()
{
    return {
        {"Alarm", 0x33350401, Calling(KX_AlarmReport, AlarmInfo{3, 2, -1, 4000000000}),
         Body(Head("Alarm", "qrw to qmw alarm request", kCseq), Tag("content", kAlarmFields)), 9, 2, false},
    };
}

std::vector<Served> ServedRows()
{
    return {
        {"Alarm", 0x35330401, PeerBody(kAlarmFields), 9, 1,
         [](KXHostEvent& event) { EXPECT_THAT(*event.data.alarm, testing::FieldsAre(3, 2, -1, 4000000000)); },
         603},
    };
}

INSTANTIATE_TEST_SUITE_P(Service, SentFamily, testing::ValuesIn(SentRows()), kByName);
INSTANTIATE_TEST_SUITE_P(Service, ServedFamily, testing::ValuesIn(ServedRows()), kByName);

} // namespace
} // namespace kxtest
