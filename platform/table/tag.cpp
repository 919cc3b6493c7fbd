/*
 * Turns records into byte strings whose memcmp order is the index order, and keeps one sorted
 * entry per record in memory. Key bytes lie end to end in arena_; order_ holds the entries in tag
 * order, and loc_ and sums_ give, by record number, where a record's key lies and the sum of its
 * bytes. Marking a record only queues it: refresh() does the keying, either through build() for
 * the whole table or by replacing the entries of the queued and appended records. Searches make a
 * Target from a value and bisect order_, so they answer for the table as it was at the last
 * refresh.
 */
#include "platform/table/tag.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <random>
#include <thread>

#include "platform/core/text.h"

namespace vexo::table {

namespace {

// The compiler lives in a function-local static, so it exists from the first call on, even when
// that call comes from another file's static initialiser.
KeyCompiler& key_compiler() {
    static KeyCompiler c;
    return c;
}

void put_be32(std::string& out, uint32_t v) {
    for (int i = 3; i >= 0; --i) out.push_back(char(v >> (8 * i)));
}

// Numbers by value: sign class, then the decimal exponent, then the digits; negative numbers
// with exponent and digits inverted so that memcmp order is numeric order.
void append_decimal(const Decimal& value, std::string& out) {
    // The first byte separates the classes: 0x00 invalid, 0x40 negative, 0x80 zero, 0xC0 positive.
    // An invalid number therefore sorts before every other number.
    if (!value.is_valid()) {
        out.push_back('\0');
        return;
    }
    Decimal d = value.normalized();
    if (d.is_zero()) {
        out.push_back(char(0x80));
        return;
    }
    bool neg = d.is_negative();
    unsigned __int128 m = neg ? (unsigned __int128)(-d.mantissa()) : (unsigned __int128)d.mantissa();
    char digits[48];
    int n = 0;
    while (m > 0) {
        digits[n++] = char('0' + int(m % 10));
        m /= 10;
    }
    std::reverse(digits, digits + n);
    // The exponent counts the digits before the decimal point, so a longer number is not taken for
    // a smaller one. 12.5 has mantissa 125 and scale 1, which gives 3 - 1 = 2; with the bias of 64
    // its key is C0 42 followed by the digits "125".
    int exponent = n - d.scale();
    uint8_t eb = uint8_t(exponent + 64);
    if (!neg) {
        out.push_back(char(0xC0));
        out.push_back(char(eb));
        out.append(digits, size_t(n));
    } else {
        out.push_back(char(0x40));
        out.push_back(char(~eb));
        for (int i = 0; i < n; ++i) out.push_back(char(~uint8_t(digits[i])));
        // The closing 0xFF outranks any inverted digit. -12 ends in CE CD FF and -12.5 in CE CD CA
        // FF, so -12.5 comes first; without it -12 would be a beginning of the longer key and sort
        // before it.
        out.push_back(char(0xFF));
    }
}

// Bytes compare as unsigned, and of two keys where one begins the other the shorter comes first.
int compare_bytes(std::string_view a, std::string_view b) {
    int c = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
    if (c != 0) return c < 0 ? -1 : 1;
    return (a.size() > b.size()) - (a.size() < b.size());
}

// The first 16 bytes of a key as two big-endian numbers, zero-padded.
void load_prefix(std::string_view k, uint64_t& p0, uint64_t& p1) {
    // "AB" becomes p0 = 0x4142000000000000 and p1 = 0. Because of the padding, a key and the same
    // key followed by zero bytes share a prefix, so equal prefixes still need the lengths, or the
    // bytes past 16, to decide.
    p0 = p1 = 0;
    for (size_t i = 0; i < 16; ++i) {
        uint64_t b = i < k.size() ? uint8_t(k[i]) : 0;
        if (i < 8) p0 = (p0 << 8) | b;
        else p1 = (p1 << 8) | b;
    }
}

// Compares the first k (1..16) bytes held in two prefixes.
int compare_first(uint64_t a0, uint64_t a1, uint64_t b0, uint64_t b1, size_t k) {
    if (k > 8) {
        if (a0 != b0) return a0 < b0 ? -1 : 1;
        a0 = a1;
        b0 = b1;
        k -= 8;
    }
    // Bytes past the k-th are masked out of both sides: k = 3 keeps 0xFFFFFF0000000000. A k of 0
    // would shift by 64 bits, which is undefined, so callers leave out the comparison for an empty
    // target.
    uint64_t mask = k >= 8 ? ~uint64_t(0) : ~uint64_t(0) << (64 - 8 * k);
    a0 &= mask;
    b0 &= mask;
    return a0 == b0 ? 0 : a0 < b0 ? -1 : 1;
}

// What a build reserves for n entries (or key bytes): a sixteenth more, so that the records
// appended later are keyed without moving every entry to a larger allocation.
size_t with_room(size_t n) { return n + n / 16 + 64; }

// Full builds of large tags spread their work over several threads.
unsigned build_threads(size_t keys) {
    if (keys < 20000) return 1;
    // hardware_concurrency() may return 0 when the number is unknown; the outer max turns that
    // into one thread.
    return std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
}

// Runs work(part) for every part, part 0 on this thread.
template <typename F>
void in_parallel(unsigned parts, F work) {
    // Every thread is joined before the return, so `work` may capture the caller's locals by
    // reference. The parts run at the same time and must write to separate places.
    std::vector<std::thread> threads;
    for (unsigned p = 1; p < parts; ++p) threads.emplace_back(work, p);
    work(0u);
    for (auto& t : threads) t.join();
}

// The primary level of a collation sort key: the bytes before the first level separator.
std::string_view primary_part(std::string_view k) {
    size_t sep = k.find('\x01');
    return sep == std::string_view::npos ? k : k.substr(0, sep);
}

// Copied with memcpy because record bytes need not be aligned for a 64-bit read.
uint64_t load64(const char* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

// The 128-bit product of a and b folded to 64 bits.
uint64_t mix(uint64_t a, uint64_t b) {
    unsigned __int128 r = (unsigned __int128)a * b;
    return uint64_t(r) ^ uint64_t(r >> 64);
}

// Drawn once per process, so that no bytes stored in a table can be chosen to give the sum of
// other bytes.
const std::array<uint64_t, 4>& sum_seeds() {
    // The seeds differ from one process to the next, so sums can be compared only within the
    // process that made them and are of no use in a file.
    static const std::array<uint64_t, 4> seeds = [] {
        std::random_device rd;
        std::array<uint64_t, 4> s{};
        for (auto& v : s) v = (uint64_t(rd()) << 32 | rd()) | 1;
        return s;
    }();
    return seeds;
}

// A record's bytes summed sixteen at a time through a multiply that spreads every bit.
uint64_t record_sum(std::string_view r) {
    const auto& k = sum_seeds();
    // The length goes into the sum at the start and the end, so that the zero padding of the last
    // block cannot make a record equal to the same record with zero bytes added.
    uint64_t h = k[0] ^ r.size();
    const char* p = r.data();
    size_t n = r.size();
    for (; n >= 16; p += 16, n -= 16) h = mix(load64(p) ^ k[1], load64(p + 8) ^ h ^ k[2]);
    char tail[16] = {};
    std::memcpy(tail, p, n);
    h = mix(load64(tail) ^ k[1], load64(tail + 8) ^ h ^ k[2]);
    return mix(h ^ k[3], uint64_t(r.size()) ^ k[0]);
}

bool numeric(ValueType t) { return t == ValueType::Number || t == ValueType::Integer || t == ValueType::Double; }

// Number, Integer and Double count as one kind because append_key() writes all three through the
// same decimal form, so their keys compare by value.
bool same_kind(ValueType a, ValueType b) { return a == b || (numeric(a) && numeric(b)); }

const char* type_name(ValueType t) {
    switch (t) {
        case ValueType::Text: return "szöveg";
        case ValueType::Number: case ValueType::Integer: case ValueType::Double: return "szám";
        case ValueType::Date: return "dátum";
        case ValueType::DateTime: return "dátum és idő";
        case ValueType::Logical: return "logikai";
        case ValueType::Binary: return "bináris";
        case ValueType::Null: return "üres";
    }
    return "";
}

}  // namespace

void set_key_compiler(KeyCompiler compiler) { key_compiler() = std::move(compiler); }

// A plain field name is looked up before the installed compiler is asked, so a field wins over any
// other reading of the same text. Without a compiler, only field names can serve as keys.
Result<KeyFunction> compile_key(const Schema& schema, std::string_view expression) {
    std::string_view e = trim_view(expression);
    int field = schema.find(e);
    if (field >= 0) return KeyFunction([field](const Record& r) { return r.get(field); });
    if (key_compiler()) return key_compiler()(schema, e);
    return Error(ErrorKind::Invalid, schema.where() + ": a(z) \"" + std::string(e) + "\" kulcskifejezés nem értelmezhető (nincs ilyen mező)");
}

// Key bytes are added at the end of `out`, and callers take the length from how far it grew.
// Trailing blanks of a text are dropped, so "AB" and "AB  " give the same key. Dates and times go
// out big-endian, since memcmp must meet the highest byte first.
void append_key(const Value& v, CollationKind collation, std::string& out) {
    switch (v.type()) {
        // A null adds no bytes. Its empty key sorts before all longer ones, and in a Machine tag
        // it equals the key of an all-blank text.
        case ValueType::Null: return;
        case ValueType::Text: {
            std::string_view t = trim_right_view(v.text());
            if (collation == CollationKind::Machine) out.append(t);
            else Collation::get(collation).append_sort_key(t, out);
            return;
        }
        case ValueType::Binary: out.append(v.bytes().data); return;
        case ValueType::Number: case ValueType::Integer: case ValueType::Double: append_decimal(v.as_decimal(), out); return;
        case ValueType::Date: put_be32(out, uint32_t(v.date().julian())); return;
        case ValueType::DateTime:
            put_be32(out, uint32_t(v.datetime().date().julian()));
            put_be32(out, uint32_t(v.datetime().ms_of_day()));
            return;
        case ValueType::Logical: out.push_back(v.logical() ? '\x01' : '\x00'); return;
    }
}

// space_ holds the bytes a blank contributes to a key, which classify() needs to check blanks at
// the end of a search text. For a collated tag only the primary level is kept, and it may turn out
// empty.
Tag::Tag(TagDef def, KeyFunction key, int column) : def_(std::move(def)), key_(std::move(key)), column_(column) {
    if (def_.collation == CollationKind::Machine) space_ = " ";
    else space_.assign(primary_part(Collation::get(def_.collation).sort_key(" ")));
}

// Nothing is queued while a full build is due, since that reads every record anyway. Duplicates
// are allowed here and removed by refresh(); past 4,194,304 queued numbers the list is given up
// for a full build.
void Tag::mark(uint32_t recno) {
    if (stale_) return;
    pending_.push_back(recno);
    if (pending_.size() > (size_t(1) << 22)) mark_all();
}

void Tag::mark_all() {
    stale_ = true;
    pending_.clear();
}

namespace {

// Record r read and keyed (`key` gives its key value into v) at the arena's end: its entry but
// for the prefix, and the sum of its bytes, for loc_ and sums_ once its old entry is no longer
// looked for. The keying of a few changed records and of many, one way.
template <class Entry, class Key>
Status keyed_entry(uint32_t r, const Tag::RecordSource& source, const Key& key, CollationKind collation, std::string& buf,
                   Value& v, std::string& arena, Entry& e, uint64_t& sum) {
    auto read = source(r, buf);
    if (!read.ok()) return read.error();
    VEXO_TRY(key(*read, v));
    e = Entry{};
    e.recno = r;
    e.deleted = read->deleted();
    sum = record_sum(read->image());
    e.off = uint32_t(arena.size());
    append_key(v, collation, arena);
    e.len = uint32_t(arena.size() - e.off);
    return {};
}

}  // namespace

// The first non-null key since the last build fixes the tag's type, and later keys must be of the
// same kind; nulls fit any type. build() resets the type, so a tag can change type only through a
// full build.
Status Tag::key_value(const Record& r, Value& v) {
    auto k = key_(r);
    if (!k.ok())
        return Error(k.error().kind, "A(z) " + def_.name + " index kulcsa nem képezhető a(z) " + std::to_string(r.recno()) +
                                         ". rekordon: " + k.error().message);
    ValueType t = k->type();
    if (t != ValueType::Null) {
        if (key_type_ == ValueType::Null) key_type_ = t;
        else if (!same_kind(key_type_, t))
            return Error(ErrorKind::Invalid, "A(z) " + def_.name + " index kulcsa vegyes típusú (" + type_name(key_type_) + " és " + type_name(t) + ")");
    }
    v = std::move(*k);
    return {};
}

void Tag::set_prefix(Entry& e) const { load_prefix(key(e), e.p0, e.p1); }

// Equal keys are ordered by record number, ascending even in a descending tag: records 3 and 7
// with the same key stand as 3, 7. No two entries are therefore equal, which is what lets a binary
// search find the entry of one particular record.
bool Tag::before(const Entry& a, const Entry& b) const {
    int c;
    if (a.p0 != b.p0) c = a.p0 < b.p0 ? -1 : 1;
    else if (a.p1 != b.p1) c = a.p1 < b.p1 ? -1 : 1;
    else if (a.len <= 16 && b.len <= 16) c = (a.len > b.len) - (a.len < b.len);
    else c = compare_bytes(key(a), key(b));
    if (c == 0) return a.recno < b.recno;
    return def_.descending ? c > 0 : c < 0;
}

// Both callers set stale_ beforehand and it is cleared only at the end, so a build that fails
// leaves the tag due for another one. loc_ and sums_ are indexed by record number, which leaves
// slot 0 unused.
Status Tag::build(uint32_t count, const RecordSource& source) {
    arena_.clear();
    garbage_ = 0;
    const size_t room = with_room(count);
    loc_.clear();
    loc_.reserve(room + 1);
    loc_.resize(size_t(count) + 1);
    sums_.clear();
    sums_.reserve(room + 1);
    sums_.resize(size_t(count) + 1);
    key_type_ = ValueType::Null;
    order_.clear();
    order_.reserve(room);
    order_.resize(count);
    std::string buf;
    bool by_column = false;
    if (column_ >= 0 && count > 0) {
        auto first = source(1, buf);
        if (!first.ok()) {
            order_.clear();
            return first.error();
        }
        // Record 1 is read only to reach the schema. Memo columns stay on the sequential path
        // below; other plain columns go to build_column().
        by_column = !first->schema().field(column_).memo();
    }
    if (by_column) {
        VEXO_TRY(build_column(count, source));
    } else {
        bool collated = def_.collation != CollationKind::Machine;
        // The key values one record after the other (a key function need not be
        // thread-safe); texts of a collated tag wait in `texts` for their sort keys.
        std::string texts;
        std::vector<uint32_t> waiting;
        Value v;
        for (uint32_t r = 1; r <= count; ++r) {
            auto rec = source(r, buf);
            Status st = rec.ok() ? key_value(*rec, v) : Status(rec.error());
            if (!st.ok()) {
                order_.clear();
                return st;
            }
            Entry& e = order_[r - 1];
            e.recno = r;
            e.deleted = rec->deleted();
            sums_[r] = record_sum(rec->image());
            if (collated && v.is_text()) {
                std::string_view t = trim_right_view(v.text());
                // For the moment off and len point into `texts`, not arena_. They are replaced
                // once the sort key exists, and only then may the prefix be loaded.
                e.off = uint32_t(texts.size());
                e.len = uint32_t(t.size());
                texts.append(t);
                waiting.push_back(r - 1);
            } else {
                e.off = uint32_t(arena_.size());
                append_key(v, def_.collation, arena_);
                e.len = uint32_t(arena_.size() - e.off);
            }
        }
        // Sort keys on several threads, each with its own copy of the collator.
        unsigned n = build_threads(waiting.size());
        std::vector<std::string> out(n);
        std::vector<std::vector<uint32_t>> ends(n);
        const Collation& coll = Collation::get(def_.collation);
        std::vector<std::unique_ptr<Collation>> copies;
        for (unsigned p = 1; p < n; ++p) copies.push_back(coll.clone());
        in_parallel(n, [&](unsigned part) {
            const Collation& mine = part == 0 ? coll : *copies[part - 1];
            for (size_t i = waiting.size() * part / n, to = waiting.size() * (part + 1) / n; i < to; ++i) {
                const Entry& e = order_[waiting[i]];
                mine.append_sort_key(std::string_view(texts.data() + e.off, e.len), out[part]);
                // Each part records where each of its keys ends, because the final offsets are
                // known only when the parts are joined.
                ends[part].push_back(uint32_t(out[part].size()));
            }
        });
        for (unsigned p = 0; p < n; ++p) {
            uint32_t base = uint32_t(arena_.size()), start = 0;
            arena_.append(out[p]);
            size_t from = waiting.size() * p / n;
            for (size_t j = 0; j < ends[p].size(); ++j) {
                // The end positions become arena offsets: with base 100 and ends 5 and 12, the
                // keys lie at 100 with length 5 and at 105 with length 7.
                Entry& e = order_[waiting[from + j]];
                e.off = base + start;
                e.len = ends[p][j] - start;
                start = ends[p][j];
            }
        }
    }
    // Prefixes are read from arena_, so this must wait until every key is in it, and it must
    // precede the sort, which compares prefixes first.
    for (Entry& e : order_) {
        loc_[e.recno] = Loc{e.off, e.len};
        set_prefix(e);
    }
    sort_entries();
    compact();  // keys in tag order: a seek's last steps read neighbouring keys
    // From here the tag counts as current for records 1..count. The new version_ makes
    // lower_bound() take its samples again.
    built_ = count;
    stale_ = false;
    pending_.clear();
    ++version_;
    return {};
}

// A plain column key: reading the field and making its key bytes is the same work for
// every record and touches nothing shared, so records are split over threads.
Status Tag::build_column(uint32_t count, const RecordSource& source) {
    unsigned n = build_threads(count);
    struct Part {
        std::string keys;
        ValueType type = ValueType::Null;
        Status error;
    };
    std::vector<Part> parts(n);
    const Collation& coll = Collation::get(def_.collation);
    std::vector<std::unique_ptr<Collation>> copies;
    for (unsigned p = 1; p < n; ++p) copies.push_back(coll.clone());
    in_parallel(n, [&](unsigned p) {
        const Collation& mine = p == 0 ? coll : *copies[p - 1];
        Part& part = parts[p];
        Value v;
        std::string buf;
        // Part p takes an unbroken range of record numbers: with 100000 records and 8 parts, part
        // 0 has 1..12500 and part 1 has 12501..25000. The product is made in 64 bits because count
        // times p can exceed 32.
        for (uint32_t r = uint32_t(uint64_t(count) * p / n) + 1, to = uint32_t(uint64_t(count) * (p + 1) / n); r <= to; ++r) {
            auto read = source(r, buf);
            if (!read.ok()) {
                part.error = read.error();
                return;
            }
            const Record& rec = *read;
            if (auto st = rec.get_into(column_, v); !st.ok()) {
                part.error = st;
                return;
            }
            if (!v.is_null()) {
                if (part.type == ValueType::Null) part.type = v.type();
                else if (!same_kind(part.type, v.type())) {
                    part.error = Error(ErrorKind::Invalid, "A(z) " + def_.name + " index kulcsa vegyes típusú");
                    return;
                }
            }
            // order_ and sums_ already have their full size, so each thread writes only its own
            // records' slots and nothing is reallocated under another thread.
            Entry& e = order_[r - 1];
            e.recno = r;
            e.deleted = rec.deleted();
            sums_[r] = record_sum(rec.image());
            e.off = uint32_t(part.keys.size());
            if (v.is_text() && def_.collation != CollationKind::Machine)
                mine.append_sort_key(trim_right_view(v.text()), part.keys);
            else append_key(v, def_.collation, part.keys);
            e.len = uint32_t(part.keys.size() - e.off);
        }
    });
    for (unsigned p = 0; p < n; ++p) {
        if (!parts[p].error.ok()) {
            order_.clear();
            return parts[p].error;
        }
        // Each thread saw only its own records, so the types are compared again across parts. A
        // part with nothing but nulls has no type and is passed over.
        ValueType t = parts[p].type;
        if (t == ValueType::Null) continue;
        if (key_type_ != ValueType::Null && !same_kind(key_type_, t)) {
            order_.clear();
            return Error(ErrorKind::Invalid, "A(z) " + def_.name + " index kulcsa vegyes típusú (" + type_name(key_type_) + " és " + type_name(t) + ")");
        }
        if (key_type_ == ValueType::Null) key_type_ = t;
    }
    // Offsets were counted from the start of each part's own keys; adding the part's place in
    // arena_ makes them valid there.
    for (unsigned p = 0; p < n; ++p) {
        uint32_t base = uint32_t(arena_.size());
        arena_.append(parts[p].keys);
        for (uint32_t r = uint32_t(uint64_t(count) * p / n) + 1, to = uint32_t(uint64_t(count) * (p + 1) / n); r <= to; ++r)
            order_[r - 1].off += base;
    }
    return {};
}

// Entries into buckets by their first two key bytes, then each bucket sorted (on threads).
void Tag::sort_entries() {
    auto less = [this](const Entry& a, const Entry& b) { return before(a, b); };
    size_t n = order_.size();
    unsigned threads = build_threads(n);
    if (threads == 1) {
        std::sort(order_.begin(), order_.end(), less);
        return;
    }
    // The bucket is the top 16 bits of the prefix, inverted for a descending tag so that bucket
    // order agrees with before(). Entries in different buckets then never need comparing with each
    // other.
    auto bucket = [this](const Entry& e) { return size_t((def_.descending ? ~e.p0 : e.p0) >> 48); };
    std::vector<size_t> start(65537, 0);
    for (const Entry& e : order_) ++start[bucket(e) + 1];
    // After this running sum, start[b] is the first position of bucket b and start[b + 1] the
    // position just past it.
    for (size_t b = 1; b <= 65536; ++b) start[b] += start[b - 1];
    std::vector<Entry> sorted;
    sorted.reserve(with_room(n));
    sorted.resize(n);
    std::vector<size_t> at(start.begin(), start.end() - 1);
    for (const Entry& e : order_) sorted[at[bucket(e)]++] = e;
    // Buckets split over the threads by the number of entries.
    in_parallel(threads, [&](unsigned p) {
        size_t from = n * p / threads, to = n * (p + 1) / threads;
        for (size_t b = 0; b < 65536; ++b) {
            // A bucket belongs to the thread whose share contains its first position, and is
            // sorted there whole. With 100000 entries on 4 threads, a bucket at 49000..60000 goes
            // to thread 1, although its share ends at 50000.
            if (start[b + 1] <= start[b] || start[b] < from || start[b] >= to) continue;
            std::sort(sorted.begin() + std::ptrdiff_t(start[b]), sorted.begin() + std::ptrdiff_t(start[b + 1]), less);
        }
    });
    order_.swap(sorted);
}

Status Tag::refresh(uint32_t count, const RecordSource& source) {
    // Fewer records than were keyed means the table shrank, so entries for records that are gone
    // would remain; everything is keyed anew.
    if (!stale_ && count < built_) mark_all();
    // Beyond about a quarter of the table a full build is chosen: with 1000 records, from 315
    // queued numbers on. Duplicates still count here.
    if (!stale_ && pending_.size() > size_t(count) / 4 + 64) mark_all();
    if (stale_) return build(count, source);
    // Appended records need no mark: those past built_ are queued here. One that was marked as
    // well is reduced to a single entry by the sort and unique below.
    for (uint32_t r = built_ + 1; r <= count; ++r) pending_.push_back(r);
    if (pending_.empty()) return {};
    std::sort(pending_.begin(), pending_.end());
    pending_.erase(std::unique(pending_.begin(), pending_.end()), pending_.end());
    while (!pending_.empty() && pending_.back() > count) pending_.pop_back();
    if (pending_.size() <= kFewChanges) return refresh_few(count, source);
    // The list is sorted, so its first number tells whether any record with an old entry is
    // affected. Old entries are removed in one pass before new ones are made, so that no record
    // stands twice.
    if (!pending_.empty() && pending_.front() <= built_) {
        std::vector<uint8_t> gone(size_t(built_) + 1, 0);
        for (uint32_t r : pending_)
            if (r <= built_) {
                gone[r] = 1;
                // The old key's bytes stay in arena_ and are only counted. This must happen before
                // loc_ is overwritten with the new place.
                garbage_ += loc_[r].len;
            }
        order_.erase(std::remove_if(order_.begin(), order_.end(), [&](const Entry& e) { return gone[e.recno] != 0; }), order_.end());
    }
    loc_.resize(size_t(count) + 1);
    sums_.resize(size_t(count) + 1);
    std::vector<Entry> fresh;
    fresh.reserve(pending_.size());
    Value v;
    std::string buf;
    auto key_of = [this](const Record& rec, Value& out) { return key_value(rec, out); };
    for (uint32_t r : pending_) {
        Entry e;
        uint64_t sum = 0;
        // Old entries may already be gone and some new keys stored, so the tag is no longer whole
        // after an error; marking it stale makes the next refresh start over.
        if (Status st = keyed_entry(r, source, key_of, def_.collation, buf, v, arena_, e, sum); !st.ok()) {
            mark_all();  // built again at the next use
            return st;
        }
        set_prefix(e);
        sums_[r] = sum;
        loc_[r] = Loc{e.off, e.len};
        fresh.push_back(e);
    }
    auto less = [this](const Entry& a, const Entry& b) { return before(a, b); };
    std::sort(fresh.begin(), fresh.end(), less);
    if (fresh.size() <= 4) {
        // A few records (appended, or edited): each goes to its place by a binary search.
        for (const Entry& e : fresh) order_.insert(std::upper_bound(order_.begin(), order_.end(), e, less), e);
    } else {
        size_t mid = order_.size();
        order_.insert(order_.end(), fresh.begin(), fresh.end());
        // Both runs are sorted by the same rule, so one merge restores the order without sorting
        // the whole tag again.
        std::inplace_merge(order_.begin(), order_.begin() + std::ptrdiff_t(mid), order_.end(), less);
    }
    built_ = count;
    pending_.clear();
    ++version_;
    // Compaction waits until unused key bytes exceed 1 MiB and half the arena. With a 3 MiB arena,
    // 1.6 MiB of garbage triggers it and 1.4 MiB does not.
    if (garbage_ > (size_t(1) << 20) && garbage_ > arena_.size() / 2) compact();
    return {};
}

// A few records: each is keyed and its entry found by a binary search. An edit that leaves the
// key's place (an edit of other fields, the usual one) changes its entry where it stands; one
// that moves it shifts only the entries between its old place and its new one.
Status Tag::refresh_few(uint32_t count, const RecordSource& source) {
    loc_.resize(size_t(count) + 1);
    sums_.resize(size_t(count) + 1);
    Value v;
    std::string buf;
    auto key_of = [this](const Record& rec, Value& out) { return key_value(rec, out); };
    for (uint32_t r : pending_) {
        Entry e;
        uint64_t sum = 0;
        if (Status st = keyed_entry(r, source, key_of, def_.collation, buf, v, arena_, e, sum); !st.ok()) {
            mark_all();  // built again at the next use
            return st;
        }
        set_prefix(e);
        // The end position stands for "no old entry", the case of an appended record; a found
        // entry is always below it.
        size_t at = order_.size();
        if (r <= built_) {
            // The entry of the record as it was keyed, found by its old key.
            Entry probe;
            // The probe repeats the old entry from loc_, because order_ can be searched only by
            // key and record number. Other queued records still stand under their old keys, so the
            // order the search relies on holds.
            probe.off = loc_[r].off;
            probe.len = loc_[r].len;
            probe.recno = r;
            set_prefix(probe);
            auto it = std::partition_point(order_.begin(), order_.end(), [&](const Entry& x) { return before(x, probe); });
            // When the entry is not where its old key puts it, order_ and loc_ disagree, and the
            // whole tag is built anew instead of being patched.
            if (it == order_.end() || it->recno != r) {
                mark_all();
                return build(count, source);
            }
            at = size_t(it - order_.begin());
            garbage_ += loc_[r].len;
        }
        // loc_ is overwritten only after the search above, which needed the old key's place.
        sums_[r] = sum;
        loc_[r] = Loc{e.off, e.len};
        if (at == order_.size()) {
            auto less = [this](const Entry& a, const Entry& b) { return before(a, b); };
            order_.insert(std::upper_bound(order_.begin(), order_.end(), e, less), e);
            continue;
        }
        // Moved along to its new place: the entries between shift by one.
        order_[at] = e;
        // At most one of the two loops moves the entry, since its neighbours are in order. The
        // array is sorted again before the next record is looked up.
        while (at > 0 && before(order_[at], order_[at - 1])) {
            std::swap(order_[at], order_[at - 1]);
            --at;
        }
        while (at + 1 < order_.size() && before(order_[at + 1], order_[at])) {
            std::swap(order_[at], order_[at + 1]);
            ++at;
        }
    }
    built_ = count;
    pending_.clear();
    ++version_;
    if (garbage_ > (size_t(1) << 20) && garbage_ > arena_.size() / 2) compact();
    return {};
}

// Compares the sums of records 1..count, as read now, with those taken when they were keyed; the
// keys themselves are not made again. The source is called from several threads at once for a
// large count. A read error or a run of the wrong size counts as a difference.
bool Tag::same_records(uint32_t count, size_t record_length, const RunSource& source) const {
    if (stale_ || count > built_ || sums_.size() <= count || record_length == 0) return false;
    unsigned n = build_threads(count);
    std::atomic<bool> same{true};
    // Runs of records of some 256 KB each.
    const uint32_t run = uint32_t(std::max<size_t>(1, (size_t(1) << 18) / record_length));
    in_parallel(n, [&](unsigned p) {
        std::string buf;
        uint32_t r = uint32_t(uint64_t(count) * p / n) + 1;
        const uint32_t to = uint32_t(uint64_t(count) * (p + 1) / n);
        // The flag only lets the threads stop early, so relaxed access is enough; joining them
        // orders their writes before the final load.
        while (r <= to && same.load(std::memory_order_relaxed)) {
            const uint32_t k = std::min(run, to - r + 1);
            if (!source(r, k, buf).ok() || buf.size() != size_t(k) * record_length) {
                same.store(false, std::memory_order_relaxed);
                break;
            }
            for (uint32_t i = 0; i < k; ++i)
                if (record_sum(std::string_view(buf.data() + size_t(i) * record_length, record_length)) != sums_[r + i]) {
                    same.store(false, std::memory_order_relaxed);
                    break;
                }
            r += k;
        }
    });
    return same.load();
}

void Tag::compact() {
    // Each entry's new offset is the sum of the lengths before it: lengths 3, 0, 5 give offsets 0,
    // 3, 3 and a total of 8. With the places fixed beforehand, the threads copy into separate
    // ranges.
    std::vector<uint32_t> to(order_.size() + 1, 0);
    for (size_t i = 0; i < order_.size(); ++i) to[i + 1] = to[i] + order_[i].len;
    std::string fresh;
    fresh.reserve(with_room(to.back()));
    fresh.resize(to.back());
    unsigned n = build_threads(order_.size());
    in_parallel(n, [&](unsigned p) {
        for (size_t i = order_.size() * p / n, end = order_.size() * (p + 1) / n; i < end; ++i) {
            Entry& e = order_[i];
            std::memcpy(fresh.data() + to[i], arena_.data() + e.off, e.len);
            // The entry and loc_ must move together, since later searches for a record's old entry
            // read its key through loc_. Prefixes and order stay as they are, so version_ is not
            // raised.
            e.off = to[i];
            loc_[e.recno] = Loc{e.off, e.len};
        }
    });
    arena_.swap(fresh);
    garbage_ = 0;
}

// order_.size() means "not found": the tag is stale, or the number is 0 or past the last keyed
// record. A queued edit is not seen here; the position is that of the record's last keyed value.
size_t Tag::position_of(uint32_t recno) const {
    if (stale_ || recno == 0 || recno > built_) return order_.size();
    Entry probe;
    probe.off = loc_[recno].off;
    probe.len = loc_[recno].len;
    probe.recno = recno;
    set_prefix(probe);
    auto it = std::partition_point(order_.begin(), order_.end(), [&](const Entry& e) { return before(e, probe); });
    if (it != order_.end() && it->recno == recno) return size_t(it - order_.begin());
    return order_.size();
}

// A value of another kind than the tag's keys is an error, but a null, or a tag with only null
// keys, accepts any. A prefix match asked for with something other than text becomes a whole-key
// match.
Result<Tag::Target> Tag::target(const Value& key, Match match) const {
    if (key_type_ != ValueType::Null && !key.is_null() && !same_kind(key_type_, key.type()))
        return Error(ErrorKind::Invalid, "A(z) " + def_.name + " index kulcsa " + type_name(key_type_) + ", a keresett érték " + type_name(key.type()));
    Target t;
    if (match == Match::Prefix && key.is_text()) {
        std::string_view text = key.text();
        std::string_view trimmed = trim_right_view(text);
        t.prefix = true;
        // Trailing blanks are counted instead of put into the bytes, because keys have theirs
        // trimmed: "AB  " gives the bytes "AB" and 2 spaces.
        t.spaces = int(text.size() - trimmed.size());
        if (def_.collation == CollationKind::Machine) {
            t.bytes.assign(trimmed);
        } else {
            Collation::get(def_.collation).append_sort_key(trimmed, t.bytes);
            // Only the primary level is kept. In the sort key of a longer text more primary bytes
            // follow where the shorter one has its level separator, so the full key of "AB" would
            // not begin the key of "ABC".
            t.bytes.resize(primary_part(t.bytes).size());
            t.levels = true;
        }
    } else {
        append_key(key, def_.collation, t.bytes);
    }
    load_prefix(t.bytes, t.p0, t.p1);
    return t;
}

// Gives -1, 0 or 1 for an entry before, matching or after the target in ascending key order; the
// tag's direction is applied by lower_bound(). The stored prefixes settle most cases without
// touching the arena.
int Tag::classify(const Entry& e, const Target& t) const {
    size_t tn = t.bytes.size();
    if (tn > 0) {
        int c = compare_first(e.p0, e.p1, t.p0, t.p1, std::min<size_t>(16, tn));
        if (c != 0) return c;
    }
    if (!t.prefix) {
        // The first tn bytes agree, so with both within 16 bytes only the length is left to
        // compare.
        if (e.len <= 16 && tn <= 16) return (e.len > tn) - (e.len < tn);
        return compare_bytes(key(e), t.bytes);
    }
    if (e.len < tn) {
        if (tn <= 16) return -1;  // the key is a proper beginning of the search text
        return compare_bytes(key(e), t.bytes);
    }
    if (tn > 16) {
        int c = std::memcmp(key(e).data(), t.bytes.data(), tn);
        if (c != 0) return c < 0 ? -1 : 1;
    }
    // The key begins with the search text; blanks at the end of the search text must be
    // blanks (or the end) in the key too.
    if (t.spaces == 0 || space_.empty()) return 0;
    // For the search text "AB " the key "AB" matches because it ends there, "AB C" because a blank
    // follows, and "ABC" does not: its "C" is compared with the blank and gives the result.
    std::string_view rest = key(e).substr(tn);
    // In a collated key the bytes after the separator belong to other levels; cutting them off
    // lets the end of the primary level count as the end of the text.
    if (t.levels) rest = primary_part(rest);
    for (int i = 0; i < t.spaces; ++i) {
        if (rest.empty()) return 0;
        if (rest.substr(0, space_.size()) != space_) return compare_bytes(rest.substr(0, space_.size()), space_);
        rest.remove_prefix(space_.size());
    }
    return 0;
}

// Gives the first position that does not come before the target in tag order, or order_.size()
// when there is none. It does not say that the entry matches; matches() does.
size_t Tag::lower_bound(const Target& t) const {
    int dir = def_.descending ? -1 : 1;
    size_t lo = 0, hi = order_.size();
    size_t k = std::min<size_t>(16, t.bytes.size());
    if (k > 0 && order_.size() > 4 * kSample) {
        // Samples are taken again on the first large search after version_ has moved, so whatever
        // changes order_ must raise version_, or the range below is computed from old positions.
        if (samples_version_ != version_) {
            samples_.clear();
            for (size_t i = 0; i < order_.size(); i += kSample) samples_.push_back({order_[i].p0, order_[i].p1});
            samples_version_ = version_;
        }
        // Entries before a sample whose first bytes sort before the target's are before it
        // too; entries from one whose first bytes sort after it are after it.
        auto first_not_before = std::partition_point(samples_.begin(), samples_.end(), [&](const Sample& s) {
            return dir * compare_first(s.p0, s.p1, t.p0, t.p1, k) < 0;
        });
        auto first_after = std::partition_point(first_not_before, samples_.end(), [&](const Sample& s) {
            return dir * compare_first(s.p0, s.p1, t.p0, t.p1, k) <= 0;
        });
        size_t a = size_t(first_not_before - samples_.begin()), b = size_t(first_after - samples_.begin());
        // Sample a - 1 sorts before the target, so the search starts just after it; sample b sorts
        // after, so it ends there. With a = 3 and b = 5 the range is 2 * kSample + 1 up to 5 *
        // kSample. The min is for b past the last sample.
        lo = a == 0 ? 0 : (a - 1) * kSample + 1;
        hi = std::min(order_.size(), b * kSample);
    }
    auto it = std::partition_point(order_.begin() + std::ptrdiff_t(lo), order_.begin() + std::ptrdiff_t(hi),
                                   [&](const Entry& e) { return dir * classify(e, t) < 0; });
    return size_t(it - order_.begin());
}

// A position at or past the end is no match, so the result of lower_bound() can be passed in
// unchecked, and a walk over equal keys ends by itself.
bool Tag::matches(size_t i, const Target& t) const { return i < order_.size() && classify(order_[i], t) == 0; }

}  // namespace vexo::table
