// libFuzzer target for the save reader, the one reader that takes bytes from the device and from
// the server. Any input must decode or fail with a SerializationError, never crash, hang or
// allocate what the bytes merely claim; whatever decodes must survive mending and write back to
// bytes that decode to the same bytes again.
//
//     build/fuzz/bin/varnox-fuzz-save -max_total_time=600 tools/fuzz/corpus/save
#include "playerdata/SaveFormat.h"
#include "serialization/SerializationError.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace Records = Shared::Entities::PlayerData;
    std::shared_ptr<Records::PlayerData> record;
    try {
        record = Records::DecodeSave({data, size});
    } catch (const mox::serialization::SerializationError&) {
        return 0;
    }
    if (!record) return 0;

    const auto written = Records::EncodeSave(*record);
    const auto reread = Records::DecodeSave(written);
    if (!reread || Records::EncodeSave(*reread) != written) std::abort();
    Records::MendLoadedRecord(*record);
    return 0;
}
