#include "cashbook/rendez.h"

#include <algorithm>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "cashbook/konyv.h"
#include "platform/table/structure.h"
#include "shell/rendezjel.h"

namespace vexo::cashbook {

namespace {

using table::Cursor;
using table::OpenMode;

// The running totals and the desks' balances before each block of the new order, from the
// sums of the blocks before it. Each block's worker gives the sums of its own entries, then
// waits for what stands before its block; the sums are added up in the order of the blocks.
class Lanc {
public:
    struct Osszeg {
        Futo futo;
        std::vector<Decimal> egyenleg;  // by desk, as Penztarak::sorok()
    };

    explicit Lanc(size_t penztarak) { eddig_.egyenleg.resize(penztarak); }

    // The sums of the `n` entries from position `elso` on; nullopt when one of them could not
    // be read (the blocks after it then stop).
    void ad(size_t elso, size_t n, std::optional<Osszeg> osszeg) {
        {
            std::lock_guard lock(mu_);
            varo_.emplace(elso, std::make_pair(n, std::move(osszeg)));
            for (auto it = varo_.find(ig_); it != varo_.end() && !hiba_; it = varo_.find(ig_)) {
                elejek_.emplace(ig_, eddig_);
                if (!it->second.second) {
                    hiba_ = true;
                } else {
                    hozza(eddig_, *it->second.second);
                    ig_ += it->second.first;
                }
                varo_.erase(it);
            }
        }
        cv_.notify_all();
    }

    // What stands before position `elso` once the blocks before it gave their sums; nullopt
    // when one of them failed.
    std::optional<Osszeg> elotte(size_t elso) {
        std::unique_lock lock(mu_);
        cv_.wait(lock, [&] { return hiba_ || elejek_.count(elso) > 0; });
        auto it = elejek_.find(elso);
        if (it == elejek_.end()) return std::nullopt;
        Osszeg o = std::move(it->second);
        elejek_.erase(it);
        return o;
    }

    // The sums of the whole book, once every block gave its own.
    const Osszeg& vege() const { return eddig_; }

private:
    static void hozza(Osszeg& a, const Osszeg& b) {
        static_assert(sizeof(Futo) == (kOszlopok + 4) * sizeof(Decimal), "every running total is added here");
        for (size_t i = 0; i < a.futo.go.size(); ++i) a.futo.go[i] += b.futo.go[i];
        a.futo.gafabe += b.futo.gafabe;
        a.futo.gafavi += b.futo.gafavi;
        a.futo.penzegyenl += b.futo.penzegyenl;
        a.futo.bankegyenl += b.futo.bankegyenl;
        for (size_t i = 0; i < a.egyenleg.size(); ++i) a.egyenleg[i] += b.egyenleg[i];
    }

    std::mutex mu_;
    std::condition_variable cv_;
    std::map<size_t, std::pair<size_t, std::optional<Osszeg>>> varo_;  // given, not yet added
    std::map<size_t, Osszeg> elejek_;  // what stands before a block, not yet taken
    Osszeg eddig_;                      // the sums of the entries before position ig_
    size_t ig_ = 0;
    bool hiba_ = false;
};

// What one worker keeps from block to block: the entries of its block and their desks.
struct Munkas {
    Munkas(const table::Schema& s, const VexoMezok& m) : iro(s, m) {}
    std::vector<Tetel> tetelek;
    std::vector<char> penztar;  // the entry's desk is a cash desk
    KepIro iro;
};

Result<Cursor> kizarolag(const std::string& path) {
    auto c = Cursor::open(path, OpenMode::Exclusive);
    if (c) return c;
    if (c.error().kind == ErrorKind::Locked) return Error(ErrorKind::Locked, kRendezFoglalt);
    return Error(c.error().kind, std::string("Nem sikerült a fájlokat megnyitni! ") + c.error().message);
}

}  // namespace

Error tetel_hiba(const table::Record& r, const Error& e) {
    std::string mi = "A pénztárkönyv " + std::to_string(r.recno()) + ". rekordja";
    std::vector<std::string> adatok;
    if (auto d = r.get("datum"); d && d->type() == ValueType::Date && !d->date().is_empty())
        adatok.push_back("kelte " + d->date().to_string());
    if (auto b = r.get("bizszam"); b && b->is_text()) {
        std::string biz = b->text();
        biz.erase(biz.find_last_not_of(' ') + 1);
        if (!biz.empty()) adatok.push_back("bizonylatszáma " + biz);
    }
    for (size_t i = 0; i < adatok.size(); ++i) mi += (i == 0 ? " (" : ", ") + adatok[i] + (i + 1 == adatok.size() ? ")" : "");
    return Error(e.kind, mi + " hibás: " + e.message, e.sys_errno);
}

Result<std::vector<DatumSor>> datum_sorrend(table::Table& t, int datum_mezo) {
    // The key is the date as the number YYYYMMDD (0 for none, first) above the record number; a
    // book already in order (after a re-sort) is not sorted again.
    const table::Field& datum = t.schema().field(datum_mezo);
    if (datum.type != 'D') return Error(ErrorKind::Invalid, t.schema().where() + ": a datum mező nem dátum");
    // Of each record only its first bytes up to the end of the date (the deleted mark first),
    // in runs of some thousand records; a run that cannot be read is read record by record, so
    // that the fault names its own record.
    const size_t szelet = size_t(datum.offset) + 8;
    auto olvas = [&t, &datum, szelet](uint32_t tol, uint32_t ig, std::vector<uint64_t>& kulcsok) -> Status {
        constexpr uint32_t futam = 4096;
        std::vector<char> kep(size_t(futam) * szelet);
        for (uint32_t elso = tol; elso <= ig; elso += futam) {
            const uint32_t db = std::min(futam, ig - elso + 1);
            if (!t.read_slices(elso, db, 0, szelet, kep.data()).ok())
                for (uint32_t r = elso; r < elso + db; ++r)
                    VEXO_TRY(t.read_slices(r, 1, 0, szelet, kep.data() + size_t(r - elso) * szelet));
            for (uint32_t j = 0; j < db; ++j) {
                const char* rec = kep.data() + size_t(j) * szelet;
                if (rec[0] == '*') continue;
                uint32_t nap = 0;
                for (int i = 0; i < 8; ++i) {
                    char ch = rec[datum.offset + i];
                    nap = nap * 10 + uint32_t(ch >= '0' && ch <= '9' ? ch - '0' : 0);
                }
                kulcsok.push_back(uint64_t(nap) << 32 | (elso + j));
            }
        }
        return {};
    };
    // A large book is read in parts on several threads, each part's keys in record order; the
    // parts are put one after the other, and the first part in order that failed names its fault.
    const uint32_t n = t.count();
    const uint32_t reszek = std::clamp(n / 4096, 1u, std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    std::vector<std::vector<uint64_t>> resz(reszek);
    std::vector<Status> allapot(reszek);
    auto egy = [&](uint32_t i) {
        const uint32_t tol = uint32_t(uint64_t(n) * i / reszek) + 1, ig = uint32_t(uint64_t(n) * (i + 1) / reszek);
        resz[i].reserve(ig - tol + 1);
        allapot[i] = olvas(tol, ig, resz[i]);
    };
    std::vector<std::thread> szalak;
    for (uint32_t i = 1; i < reszek; ++i) {
        try {
            szalak.emplace_back(egy, i);
        } catch (const std::system_error&) {
            egy(i);  // no thread to be had: this one reads the part
        }
    }
    egy(0);
    for (auto& sz : szalak) sz.join();
    for (const Status& st : allapot) VEXO_TRY(st);
    std::vector<uint64_t> kulcsok;
    if (reszek == 1) kulcsok = std::move(resz[0]);
    else {
        kulcsok.reserve(n);
        for (auto& r : resz) kulcsok.insert(kulcsok.end(), r.begin(), r.end());
    }
    const bool rendben = std::is_sorted(kulcsok.begin(), kulcsok.end());
    if (!rendben) {
        // The keys stand in record order, so a stable sort by the date alone gives the order of
        // date, then record: two counting passes of 14 bits (YYYYMMDD is below 2^27).
        std::vector<uint64_t> masik(kulcsok.size());
        std::vector<uint32_t> hely(size_t(1) << 14);
        for (int eltol : {32, 46}) {
            std::fill(hely.begin(), hely.end(), 0);
            for (uint64_t k : kulcsok) ++hely[(k >> eltol) & 0x3FFF];
            uint32_t elott = 0;
            for (uint32_t& h : hely) elott += std::exchange(h, elott);
            for (uint64_t k : kulcsok) masik[hely[(k >> eltol) & 0x3FFF]++] = k;
            kulcsok.swap(masik);
        }
    }
    std::vector<DatumSor> out(kulcsok.size());
    for (size_t i = 0; i < kulcsok.size(); ++i) out[i] = {uint32_t(kulcsok[i] >> 32), uint32_t(kulcsok[i])};
    return out;
}

Status rendezes(const RendezUtak& utak, const Halad& halad) {
    auto vexo = kizarolag(utak.hova);
    if (!vexo) return vexo.error();
    auto pb = kizarolag(utak.hovape);
    if (!pb) return pb.error();
    auto m = VexoMezok::of(vexo->schema());
    if (!m) return m.error();
    auto desks = Penztarak::of(*pb);
    if (!desks) return desks.error();
    VEXO_TRY(shell::rendezes_jelol(utak.ktar));

    table::Table& t = vexo->table();
    VEXO_TRY(t.sync());
    auto rend = datum_sorrend(t, m->datum);
    if (!rend) return rend.error();
    std::vector<uint32_t> sorrend(rend->size());
    for (size_t i = 0; i < rend->size(); ++i) sorrend[i] = (*rend)[i].recno;

    // The book is rewritten a block of entries at a time on several threads: each reads its
    // block's entries and gives their sums to the chain, then writes their running totals
    // from what stands before the block, their column amounts and their numbers.
    const table::Schema& s = vexo->schema();
    const table::MemoFile* memo = t.memo();
    const size_t penztarak = desks->sorok().size();
    const int szalak = int(std::clamp(std::thread::hardware_concurrency(), 2u, 5u)) - 1;
    std::vector<std::unique_ptr<Munkas>> munkasok;
    for (int i = 0; i < szalak; ++i) munkasok.push_back(std::make_unique<Munkas>(s, *m));
    Lanc lanc(penztarak);
    const size_t hossz = s.record_length();
    table::BlockEdit be;
    be.workers = szalak;
    be.edit = [&](int w, size_t elso, size_t n, char* kepek) -> Status {
        Munkas& mu = *munkasok[size_t(w)];
        if (mu.tetelek.size() < n) mu.tetelek.resize(n);
        mu.penztar.resize(n);
        Lanc::Osszeg osszeg{Futo{}, std::vector<Decimal>(penztarak)};
        size_t hibas = n;
        Error hiba;
        for (size_t k = 0; k < n; ++k) {
            table::Record r(s, memo, kepek + k * hossz, sorrend[elso + k]);
            Tetel& e = mu.tetelek[k];
            if (Status st = tetel_be(r, *m, e, true); !st.ok()) {
                hiba = tetel_hiba(r, st.error());
                hibas = k;
                break;
            }
            const Penztar* d = desks->keres(e.penzkod);
            if (d) osszeg.egyenleg[size_t(d - desks->sorok().data())] += egyenleg_valtozas(e);
            mu.penztar[k] = d && d->penztar;
            osszeg.futo.hozzaad(e, mu.penztar[k]);
        }
        lanc.ad(elso, n, hibas == n ? std::optional<Lanc::Osszeg>(std::move(osszeg)) : std::nullopt);
        auto elotte = lanc.elotte(elso);
        // A block before this one failed: its error is the one reported.
        if (!elotte) return Error(ErrorKind::Invalid, "megszakítva");
        Futo futo = elotte->futo;
        for (size_t k = 0; k < n; ++k) {
            if (k == hibas) return hiba;
            const Tetel& e = mu.tetelek[k];
            futo.hozzaad(e, mu.penztar[k]);
            VEXO_TRY(mu.iro.ir(futo, oszlop_osszegek(e), int64_t(elso + k) + 1, kepek + k * hossz));
        }
        return {};
    };
    const int64_t n = int64_t(sorrend.size());
    be.written = [&](size_t elso, size_t db) {
        if (halad)
            for (size_t i = elso; i < elso + db; ++i) halad(int64_t(i) + 1, n);
    };
    VEXO_TRY(table::rewrite_records(*vexo, sorrend, be));
    const std::vector<Decimal>& egyenleg = lanc.vege().egyenleg;

    int mezo = pb->field_index("egyenleg");
    if (mezo < 0) return Error(ErrorKind::NotFound, pb->schema().where() + ": nincs egyenleg nevű mezője");
    for (size_t i = 0; i < desks->sorok().size(); ++i) {
        VEXO_TRY(pb->go_to(desks->sorok()[i].recno));
        VEXO_TRY(pb->set(mezo, Value(egyenleg[i])));
    }
    return shell::rendezes_jel_torol(utak.ktar);
}

}  // namespace vexo::cashbook
