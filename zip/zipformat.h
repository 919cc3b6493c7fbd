#pragma once
// The records of the ZIP file format (APPNOTE) that the engine reads and writes itself:
// the end of central directory record, central and local file headers, the spanning signature.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zorvzip {

constexpr uint32_t kEndRecordSignature = 0x06054B50;
constexpr uint32_t kCentralHeaderSignature = 0x02014B50;
constexpr uint32_t kLocalHeaderSignature = 0x04034B50;
constexpr uint32_t kSpanSignature = 0x08074B50;
constexpr uint32_t kDataDescriptorSignature = 0x08074B50;
constexpr uint32_t kZip64EndRecordSignature = 0x06064B50;
constexpr uint32_t kZip64LocatorSignature = 0x07064B50;

constexpr size_t kEndRecordSize = 22;
constexpr size_t kCentralHeaderSize = 46;
constexpr size_t kLocalHeaderSize = 30;
constexpr size_t kZip64EndRecordSize = 56;
constexpr size_t kZip64LocatorSize = 20;

// The extra fields the tool reads: Zip64 sizes and offset, WinZip's AES, Info-ZIP's extended
// timestamp ("UT", which the tool writes too).
constexpr uint16_t kZip64Extra = 0x0001;
constexpr uint16_t kAesExtra = 0x9901;
constexpr uint16_t kExtendedTimeExtra = 0x5455;
// A 16- or 32-bit field holding its largest value: the true value is in the Zip64 records.
constexpr uint16_t kMax16 = 0xFFFF;
constexpr uint32_t kMax32 = 0xFFFFFFFF;

constexpr uint16_t kFlagEncrypted = 0x0001;
constexpr uint16_t kFlagDataDescriptor = 0x0008;
constexpr uint16_t kFlagUtf8 = 0x0800;

inline uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t Get32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
inline uint64_t Get64(const uint8_t* p) { return Get32(p) | (static_cast<uint64_t>(Get32(p + 4)) << 32); }
inline void Put16(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
inline void Put32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// A record of fixed fields, little-endian one after the other as its `Fields` lists them: read
// and written from that one list.
template <class Record>
void ReadRecord(Record& r, const uint8_t* p)
{
    Record::Fields(r, [&](auto&... field) {
        auto read = [&](auto& v) {
            static_assert(sizeof v == 2 || sizeof v == 4);
            if constexpr (sizeof v == 2)
                v = Get16(p);
            else
                v = Get32(p);
            p += sizeof v;
        };
        (read(field), ...);
    });
}

template <size_t Size, class Record>
std::array<uint8_t, Size> RecordBytes(const Record& r)
{
    std::array<uint8_t, Size> b{};
    uint8_t* p = b.data();
    Record::Fields(r, [&](const auto&... field) {
        auto write = [&](auto v) {
            static_assert(sizeof v == 2 || sizeof v == 4);
            if constexpr (sizeof v == 2)
                Put16(p, v);
            else
                Put32(p, v);
            p += sizeof v;
        };
        (write(field), ...);
    });
    return b;
}

template <class Record>
constexpr size_t RecordSize()
{
    size_t n = 0;
    Record r;
    Record::Fields(r, [&](const auto&... field) { n = (sizeof field + ...); });
    return n;
}

// The end of central directory record, then the archive comment and where the record lies. The
// 64-bit values are those of the Zip64 end record where the archive has one, else the record's.
struct TEOCHInfo {
    uint32_t Signature = kEndRecordSignature;
    uint16_t ThisDisk = 0;
    uint16_t CentralDirDisk = 0;
    uint16_t EntriesThisDisk = 0;
    uint16_t TotalEntries = 0;
    uint32_t CentralDirSize = 0;
    uint32_t CentralDirOffset = 0;
    uint16_t CommentLength = 0;
    std::string ZipComment;
    int64_t EndRecordPosition = -1;
    int64_t Zip64EndPosition = -1;  // where the Zip64 end record begins; -1 when there is none
    uint64_t TotalEntries64 = 0;
    uint64_t CentralDirSize64 = 0;
    uint64_t CentralDirOffset64 = 0;

    template <class Self, class F>
    static constexpr void Fields(Self& s, F&& f)
    {
        f(s.Signature, s.ThisDisk, s.CentralDirDisk, s.EntriesThisDisk, s.TotalEntries, s.CentralDirSize,
          s.CentralDirOffset, s.CommentLength);
    }
    static TEOCHInfo Parse(const uint8_t* p);
    bool IsZip64() const { return Zip64EndPosition >= 0; }
    // Where the central directory ends in the file: at the Zip64 end record or at this record.
    int64_t DirectoryEnd() const { return IsZip64() ? Zip64EndPosition : EndRecordPosition; }
    // The bytes in front of the archive in its file (a self-extracting program), never below 0.
    int64_t Displacement() const;
    std::array<uint8_t, kEndRecordSize> Bytes() const;
};

// The fixed part of a central directory file header.
struct CentralHeader {
    uint32_t Signature = kCentralHeaderSignature;
    uint16_t VersionMadeBy = 0;
    uint16_t VersionNeeded = 0;
    uint16_t Flags = 0;
    uint16_t Method = 0;
    uint16_t Time = 0;
    uint16_t Date = 0;
    uint32_t Crc32 = 0;
    uint32_t CompressedSize = 0;
    uint32_t UncompressedSize = 0;
    uint16_t NameLength = 0;
    uint16_t ExtraLength = 0;
    uint16_t CommentLength = 0;
    uint16_t DiskNumberStart = 0;
    uint16_t InternalAttributes = 0;
    uint32_t ExternalAttributes = 0;
    uint32_t LocalHeaderOffset = 0;

    template <class Self, class F>
    static constexpr void Fields(Self& s, F&& f)
    {
        f(s.Signature, s.VersionMadeBy, s.VersionNeeded, s.Flags, s.Method, s.Time, s.Date, s.Crc32, s.CompressedSize,
          s.UncompressedSize, s.NameLength, s.ExtraLength, s.CommentLength, s.DiskNumberStart, s.InternalAttributes,
          s.ExternalAttributes, s.LocalHeaderOffset);
    }
    static CentralHeader Parse(const uint8_t* p);
    std::array<uint8_t, kCentralHeaderSize> Bytes() const;
};
static_assert(RecordSize<TEOCHInfo>() == kEndRecordSize);
static_assert(RecordSize<CentralHeader>() == kCentralHeaderSize);

// One central directory entry as the engine keeps it.
struct TFileInfo {
    CentralHeader Header;
    bool Encrypted = false;
    std::string FileName;     // UTF-8, folders separated by "/"
    std::string ExtraField;   // as stored
    std::string FileComment;  // UTF-8
    int32_t SpanDisk = 0;     // written by the span: disk of the local header
    int32_t SpanOffset = 0;   // and its offset in that volume file
    // The header's sizes and offset, or the Zip64 extra field's where the header holds their largest value.
    uint64_t CompressedSize64 = 0;
    uint64_t UncompressedSize64 = 0;
    uint64_t LocalHeaderOffset64 = 0;

    // Fills the 64-bit values from the header and its Zip64 extra field.
    void ResolveZip64();
    bool NeedsZip64() const;
};

// The data of one extra field with the id, or nothing.
bool FindExtraField(std::string_view extra, uint16_t id, std::string_view* data);

// The times of an extended timestamp extra field, in seconds since 1970 UTC (a signed 32-bit
// value each). Its flags name the times the local header's field holds, in this order:
// modification (bit 0), access (bit 1), creation (bit 2); the central directory's field holds
// the modification time alone. A time the flags name but the field is too short for is absent.
struct ExtendedTime {
    std::optional<int64_t> modified, accessed;
};
ExtendedTime ParseExtendedTime(std::string_view extra);  // the whole extra field of a header
// The field's data (without its id and size) for a file's times: for the local header with both
// times, for the central directory with the modification time alone, the flags naming both; empty
// when a time does not fit the field.
std::string ExtendedTimeData(int64_t modified, int64_t accessed, bool local);

// Offsets within a local file header.
namespace local {
constexpr size_t kFlags = 6;
constexpr size_t kCrc32 = 14;
constexpr size_t kCompressedSize = 18;
constexpr size_t kUncompressedSize = 22;
constexpr size_t kNameLength = 26;
constexpr size_t kExtraLength = 28;
}  // namespace local

}  // namespace zorvzip
