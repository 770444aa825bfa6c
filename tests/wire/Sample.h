// A body made for the tests of the codec itself, with a field of every kind.
#pragma once

#include "wire/Codec.h"

namespace kxtest {

struct Sample {
    char name[8] = {};
    int32_t number = 0;
    uint32_t time = 0;
    uint16_t port = 0;
    uint8_t data[4] = {};
    int32_t length = 0;
    std::vector<uint8_t> bulk;
};

inline void Describe(kx::XmlFields& v, Sample& r)
{
    v.Text("name", r.name, kx::kIfSet);
    v.Number("number", r.number, kx::kIfSet);
    v.Number("time", r.time, kx::kIfSet);
    v.Number("port", r.port, kx::kIfSet);
    v.Base64("data", r.data, r.length, kx::kIfSet);
    v.Base64("bulk", r.bulk, kx::kIfSet);
}

using SampleBody = kx::XmlBody<Sample, kx::kNamedRoot | kx::kNeedsContent>;
inline constexpr kx::FlatName kFlatSample{"SAMPLE", ""};
using SampleMsg = kx::WithFlatForm<kx::LongMsg<SampleBody::Build, SampleBody::Decode>, kFlatSample,
                                   SampleBody::EncodeBuf, SampleBody::Decode>;

inline kx::XmlResult Read(const char* body, Sample& record)
{
    kx::XmlHeaderInfo header;
    return SampleBody::Decode(body, header, record);
}

inline std::string Repeated(const std::string& piece, size_t times)
{
    std::string text;
    while (times-- > 0)
        text += piece;
    return text;
}

} // namespace kxtest
