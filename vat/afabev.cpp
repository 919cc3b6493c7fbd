#include "vat/afabev.h"

#include <algorithm>
#include <numeric>

#include "shell/helpers.h"
#include "vat/afalista.h"

namespace vexo::vat {

namespace {

std::string trim(std::string_view s) { return shell::text::trim(s); }

}  // namespace

std::string karakterig(std::string_view s, size_t n) {
    size_t db = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (db == n) return std::string(s.substr(0, i));
            ++db;
        }
    }
    return std::string(s);
}

BevallasSzamolo::BevallasSzamolo(std::vector<BevSor> sorok, std::unordered_map<std::string, RovatBev> rovatok,
                                 std::unordered_set<int64_t> eva, AfabevEv ev)
    : sorok_(std::move(sorok)), rovatok_(std::move(rovatok)), eva_(std::move(eva)), ev_(std::move(ev)) {
    for (int i = 0; i < int(sorok_.size()); ++i) index_.emplace(trim(sorok_[size_t(i)].sorszam), i);  // the first row of a number
    for (auto& [kod, r] : rovatok_) r.sor = trim(r.sor);
}

int BevallasSzamolo::sor(std::string_view szam) const {
    auto it = index_.find(trim(szam));
    return it == index_.end() ? -1 : it->second;
}

int BevallasSzamolo::sor_elotag(std::string_view elotag) const {
    if (elotag.empty()) return -1;
    for (int i = 0; i < int(sorok_.size()); ++i)
        if (sorok_[size_t(i)].sorszam.starts_with(elotag)) return i;
    return -1;
}

std::string BevallasSzamolo::hasit(std::string_view sor, int afakod) const {
    return ev_.sordef ? ev_.sordef(sor, afakod, ev_.kev) : trim(sor);
}

void BevallasSzamolo::nullaz() {
    for (BevSor& s : sorok_) s.adoalap = s.adoosszeg = Decimal(0);
    evaalap_ = evaado_ = Decimal(0);
}

void BevallasSzamolo::hozzaad(const cashbook::Bejegyzes& b, const AfabevIdoszak& p) {
    if (!p.benne(b.afaesed)) return;
    // An expense entry of a partner under the simplified entrepreneurial tax.
    const bool eva = !b.bevet && b.cegkod != 0 && eva_.contains(b.cegkod);
    for (const cashbook::Sor& s : b.sorok) {
        if (s.rovat.empty()) continue;
        auto r = rovatok_.find(s.rovat);
        if (r == rovatok_.end() || !r->second.afas) continue;
        // Rate 0 never counts; the exempt rate 4 only on income.
        if (s.afakod == 0 || (!b.bevet && s.afakod == 4)) continue;
        const std::string cel = hasit(r->second.sor, s.afakod);
        if (cel.empty()) continue;
        const int i = sor(cel);
        if (i < 0) continue;
        const bool negal = !ev_.negalt_sor.empty() && cel == ev_.negalt_sor;
        const Decimal netto = negal ? -s.netto : s.netto;
        const Decimal afa = negal ? -s.afa : s.afa;
        BevSor& cs = sorok_[size_t(i)];
        cs.adoalap += netto;
        cs.adoosszeg += afa;
        if (eva) {
            evaalap_ += netto;
            evaado_ += afa;
        }
        // The further rows of the target row, each split with the slot's rate; theirs are not
        // followed.
        const std::array<std::string, 3> tovabb = cs.sorbameg;
        for (const std::string& t : tovabb) {
            if (trim(t).empty()) continue;
            const std::string ts = hasit(trim(t), s.afakod);
            if (ts.empty()) continue;
            const int j = sor(ts);
            if (j < 0) continue;
            sorok_[size_t(j)].adoalap += netto;
            sorok_[size_t(j)].adoosszeg += afa;
        }
    }
}

void BevallasSzamolo::lezar() {
    auto afa = [&](const char* sz) {
        int i = sor_elotag(sz);
        return i < 0 ? Decimal(0) : sorok_[size_t(i)].adoosszeg;
    };
    auto ir = [&](const char* sz, const Decimal& v) {
        int i = sor_elotag(sz);
        if (i >= 0) sorok_[size_t(i)].adoosszeg = v;
    };
    const AfabevZaras& z = ev_.zaras;
    const Decimal egyenleg = afa(z.fizetendo.c_str()) - afa(z.levonhato.c_str());
    ir(z.egyenleg.c_str(), egyenleg);
    if (egyenleg > Decimal(0))
        ir(z.befizetendo.c_str(), egyenleg);
    else
        ir(z.visszaigenyelheto.c_str(), -egyenleg);
    if (int i = sor_elotag(ev_.eva_sor); i >= 0) {
        sorok_[size_t(i)].adoalap = evaalap_;
        sorok_[size_t(i)].adoosszeg = evaado_;
    }
}

bool tetjelolt(const cashbook::Bejegyzes& b, const AfabevIdoszak& p) {
    return p.benne(b.afaesed) && !b.afaossz.is_zero() && b.cegkod != 0;
}

TetJelolt tetjelolt_of(const cashbook::Bejegyzes& b) {
    return {b.cegkod, b.cegnev, b.bizszam, b.afaesed, b.nettossz, b.afaossz, b.bevet};
}

TetelesAdat tetelesafa(const std::vector<TetJelolt>& jeloltek, const std::unordered_map<int64_t, PartnerAdat>& regiszter,
                       const Collation& collation, const Decimal& L) {
    // First pass: the partners in the order first met, a sale counting only when it reaches the
    // limit by itself, every purchase counting whatever its size or sign.
    std::vector<TetPartner> p;
    std::unordered_map<int64_t, size_t> hol;
    for (const TetJelolt& j : jeloltek) {
        auto [it, uj] = hol.emplace(j.cegkod, p.size());
        if (uj) {
            TetPartner t;
            t.partkod = j.cegkod;
            t.partnev = karakterig(j.cegnev, 40);
            p.push_back(std::move(t));
        }
        TetPartner& t = p[it->second];
        if (!j.bevet) {
            ++t.levdb;
            t.levafa += j.afaossz;
        } else if (j.afaossz >= L) {
            ++t.fizdb;
            t.fizafa += j.afaossz;
        }
    }
    // Qualification of each side.
    std::vector<bool> marad(p.size());
    for (size_t i = 0; i < p.size(); ++i) {
        TetPartner& t = p[i];
        if (t.fizafa < L) t.fizdb = 0, t.fizafa = Decimal(0);
        if (t.levafa < L) t.levdb = 0, t.levafa = Decimal(0);
        marad[i] = !(t.fizafa + t.levafa).is_zero();
        t.fizafa = t.levafa = Decimal(0);
        if (auto r = regiszter.find(t.partkod); r != regiszter.end()) {
            t.partnev = karakterig(r->second.partnev, 40);
            t.adoszam = r->second.partadosz;
        }
    }
    // Second pass: the invoices of the sides that qualify.
    TetelesAdat out;
    for (const TetJelolt& j : jeloltek) {
        size_t i = hol.at(j.cegkod);
        if (!marad[i]) continue;
        TetPartner& t = p[i];
        if (!j.bevet) {
            if (t.levdb == 0) continue;
            t.levnetto += j.nettossz;
            t.levafa += j.afaossz;
        } else {
            if (t.fizdb == 0 || j.afaossz < L) continue;
            t.fiznetto += j.nettossz;
            t.fizafa += j.afaossz;
        }
        out.szamlak.push_back({j.cegkod, karakterig(j.bizszam, 30), j.afaesed, j.nettossz, j.afaossz, j.bevet});
    }
    std::vector<size_t> sorrend;
    for (size_t i = 0; i < p.size(); ++i)
        if (marad[i]) sorrend.push_back(i);
    std::stable_sort(sorrend.begin(), sorrend.end(),
                     [&](size_t a, size_t b) { return collation.compare(p[a].partnev, p[b].partnev) < 0; });
    for (size_t i : sorrend) out.partnerek.push_back(std::move(p[i]));
    return out;
}

}  // namespace vexo::vat
