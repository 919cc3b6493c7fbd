#include "zip/zipformat.h"

#include <climits>

namespace zorvzip {

TEOCHInfo TEOCHInfo::Parse(const uint8_t* p)
{
    TEOCHInfo e;
    ReadRecord(e, p);
    e.TotalEntries64 = e.TotalEntries;
    e.CentralDirSize64 = e.CentralDirSize;
    e.CentralDirOffset64 = e.CentralDirOffset;
    return e;
}

int64_t TEOCHInfo::Displacement() const
{
    int64_t d = DirectoryEnd() - static_cast<int64_t>(CentralDirOffset64 + CentralDirSize64);
    return d > 0 ? d : 0;
}

std::array<uint8_t, kEndRecordSize> TEOCHInfo::Bytes() const { return RecordBytes<kEndRecordSize>(*this); }

CentralHeader CentralHeader::Parse(const uint8_t* p)
{
    CentralHeader h;
    ReadRecord(h, p);
    return h;
}

std::array<uint8_t, kCentralHeaderSize> CentralHeader::Bytes() const { return RecordBytes<kCentralHeaderSize>(*this); }

bool FindExtraField(std::string_view extra, uint16_t id, std::string_view* data)
{
    auto p = reinterpret_cast<const uint8_t*>(extra.data());
    for (size_t i = 0; i + 4 <= extra.size();) {
        uint16_t len = Get16(p + i + 2);
        if (i + 4 + len > extra.size())
            return false;
        if (Get16(p + i) == id) {
            *data = extra.substr(i + 4, len);
            return true;
        }
        i += 4 + len;
    }
    return false;
}

ExtendedTime ParseExtendedTime(std::string_view extra)
{
    ExtendedTime t;
    std::string_view f;
    if (!FindExtraField(extra, kExtendedTimeExtra, &f) || f.empty())
        return t;
    auto p = reinterpret_cast<const uint8_t*>(f.data());
    const uint8_t flags = p[0];
    size_t at = 1;
    auto take = [&](std::optional<int64_t>& time) {
        if (at + 4 > f.size())
            return;
        time = static_cast<int32_t>(Get32(p + at));
        at += 4;
    };
    if (flags & 1)
        take(t.modified);
    if (flags & 2)
        take(t.accessed);
    return t;
}

std::string ExtendedTimeData(int64_t modified, int64_t accessed, bool local)
{
    auto fits = [](int64_t t) { return t >= INT32_MIN && t <= INT32_MAX; };
    if (!fits(modified) || !fits(accessed))
        return {};
    uint8_t b[9];
    b[0] = 1 | 2;
    Put32(b + 1, static_cast<uint32_t>(static_cast<int32_t>(modified)));
    Put32(b + 5, static_cast<uint32_t>(static_cast<int32_t>(accessed)));
    return std::string(reinterpret_cast<const char*>(b), local ? 9 : 5);
}

void TFileInfo::ResolveZip64()
{
    UncompressedSize64 = Header.UncompressedSize;
    CompressedSize64 = Header.CompressedSize;
    LocalHeaderOffset64 = Header.LocalHeaderOffset;
    std::string_view z;
    if (!FindExtraField(ExtraField, kZip64Extra, &z))
        return;
    // Only the fields whose header value is the largest one stand in the extra field, in this order.
    auto p = reinterpret_cast<const uint8_t*>(z.data());
    size_t at = 0;
    auto take = [&](uint64_t& value) {
        if (at + 8 <= z.size()) {
            value = Get64(p + at);
            at += 8;
        }
    };
    if (Header.UncompressedSize == kMax32)
        take(UncompressedSize64);
    if (Header.CompressedSize == kMax32)
        take(CompressedSize64);
    if (Header.LocalHeaderOffset == kMax32)
        take(LocalHeaderOffset64);
}

bool TFileInfo::NeedsZip64() const
{
    return UncompressedSize64 >= kMax32 || CompressedSize64 >= kMax32 || LocalHeaderOffset64 >= kMax32;
}

}  // namespace zorvzip
