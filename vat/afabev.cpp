#include "vat/afabev.h"

#include <algorithm>
#include <numeric>

#include "shell/helpers.h"
#include "vat/afalista.h"

namespace vexo::vat {

namespace {

using shell::text::trim;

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
                                 std::unordered_set<int64_t> eva, AfabevEv tag, int ev)
    : sorok_(std::move(sorok)), rovatok_(std::move(rovatok)), eva_(std::move(eva)), ev_(std::move(tag)), konyv_ev_(ev) {
    if (!konyv_ev_) konyv_ev_ = ev_.ev;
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

int BevallasSzamolo::zaro_sor(std::string_view szam) const {
    if (trim(szam).empty()) return -1;
    return ev_.zaras_elotag ? sor_elotag(szam) : sor(szam);
}

std::string BevallasSzamolo::hasit(std::string_view sor, int afakod) const { return afabev_hasit(ev_, sor, afakod, konyv_ev_); }

void BevallasSzamolo::nullaz() {
    for (BevSor& s : sorok_) s.adoalap = s.adoosszeg = Decimal(0);
    evaalap_ = evaado_ = afaszum_ = Decimal(0);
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

void BevallasSzamolo::hozzaad_szamla(const cashbook::Bejegyzes& b, const AfabevIdoszak& p) {
    hozzaad(b, p);
    // The whole table counts, not only the period: a purchase invoice still unpaid whose VAT fell
    // due before the period holds back the reclaim as well.
    if (ev_.afaszum && !b.bevet && !b.afaesed.is_empty() && !(p.ig < b.afaesed)) afaszum_ += b.afaossz;
}

void BevallasSzamolo::lezar() {
    auto afa = [&](const std::string& sz) {
        int i = zaro_sor(sz);
        return i < 0 ? Decimal(0) : sorok_[size_t(i)].adoosszeg;
    };
    auto ir = [&](const std::string& sz, const Decimal& v) {
        int i = zaro_sor(sz);
        if (i >= 0) sorok_[size_t(i)].adoosszeg = v;
    };
    const AfabevZaras& z = ev_.zaras;
    const Decimal d = afa(z.fizetendo) - afa(z.levonhato);
    ir(z.egyenleg, d);
    if (d > Decimal(0)) {
        ir(z.befizetendo, d);
    } else {
        // The VAT of unpaid purchases is reclaimable only once paid: it goes to the deferred row.
        const Decimal u = afaszum_;
        ir(z.ki_nem_fizetett, -u);
        if (d + u > Decimal(0)) {
            ir(z.elhatarolt, -d);
        } else {
            ir(z.visszaigenyelheto, -(d + u));
            ir(z.elhatarolt, u);
        }
    }
    if (int i = zaro_sor(ev_.eva_sor); i >= 0) {
        sorok_[size_t(i)].adoalap = evaalap_;
        sorok_[size_t(i)].adoosszeg = evaado_;
    }
}

// ---- The return up to 1999 ----------------------------------------------------------------

namespace {

// A ledger code as a text of four characters: trailing blanks added.
std::string negyes(std::string_view s) {
    std::string t(s.substr(0, std::min<size_t>(s.size(), 4)));
    t.resize(4, ' ');
    return t;
}

}  // namespace

TartomanySzamolo::TartomanySzamolo(std::vector<BevSor> sorok, const AfabevEv& ev)
    : sorok_(std::move(sorok)), zaras_(ev.zaras), mentes_sor_(trim(ev.mentes_sor)) {
    for (int i = 0; i < int(sorok_.size()); ++i) {
        BevSor& s = sorok_[size_t(i)];
        index_.emplace(trim(s.sorszam), i);
        for (std::string* t : {&s.tartomany.tol1, &s.tartomany.ig1, &s.tartomany.tol2, &s.tartomany.ig2}) *t = negyes(*t);
    }
}

int TartomanySzamolo::sor(std::string_view szam) const {
    if (trim(szam).empty()) return -1;
    auto it = index_.find(trim(szam));
    return it == index_.end() ? -1 : it->second;
}

int TartomanySzamolo::cel(std::string_view rovat, int afakod) const {
    const std::string kod = negyes(rovat);
    const std::string kulcs = kod + std::to_string(afakod);
    if (auto it = cel_.find(kulcs); it != cel_.end()) return it->second;
    int talalt = -1;
    for (int i = 0; i < int(sorok_.size()) && talalt < 0; ++i) {
        const SorTartomany& t = sorok_[size_t(i)].tartomany;
        const bool benne = (kod >= t.tol1 && kod <= t.ig1) || (kod >= t.tol2 && kod <= t.ig2);
        if (benne && (t.afakodok == 9 || t.afakodok == afakod)) talalt = i;
    }
    cel_.emplace(kulcs, talalt);
    return talalt;
}

void TartomanySzamolo::nullaz() {
    for (BevSor& s : sorok_) s.adoalap = s.adoosszeg = Decimal(0);
}

void TartomanySzamolo::hozzaad(const cashbook::Bejegyzes& b, const AfabevIdoszak& p) {
    if (!p.benne(b.afaesed)) return;
    // Line 1 always, line 2 when it has a code; the others never.
    for (int l = 0; l < 2; ++l) {
        const cashbook::Sor& s = b.sorok[size_t(l)];
        if (l == 1 && s.rovat.empty()) break;
        const int i = cel(s.rovat, s.afakod);
        if (i < 0) continue;
        BevSor& cs = sorok_[size_t(i)];
        if ((s.afakod == 0 || s.afakod == 4) && trim(cs.sorszam) != mentes_sor_) continue;
        cs.adoalap += s.netto;
        cs.adoosszeg += s.afa;
        const std::array<std::string, 3> tovabb = cs.sorbameg;
        for (const std::string& t : tovabb) {
            const int j = sor(t);
            if (j < 0) continue;
            sorok_[size_t(j)].adoalap += s.netto;
            sorok_[size_t(j)].adoosszeg += s.afa;
        }
    }
}

void TartomanySzamolo::lezar() {
    auto osszeg = [&](const std::string& sz) {
        int i = sor(sz);
        return i < 0 ? std::pair<Decimal, Decimal>{} : std::pair{sorok_[size_t(i)].adoalap, sorok_[size_t(i)].adoosszeg};
    };
    auto [alap10, afa10] = osszeg(zaras_.fizetendo);
    auto [alap20, afa20] = osszeg(zaras_.levonhato);
    const Decimal alap = (alap10 - alap20).abs(), d = afa10 - afa20;
    const int i = sor(d > Decimal(0) ? zaras_.befizetendo : zaras_.visszaigenyelheto);
    if (i < 0) return;
    sorok_[size_t(i)].adoalap = alap;
    sorok_[size_t(i)].adoosszeg = d.abs();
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

std::vector<std::string> afabev_hianyos_zaro_sorok(const AfabevEv& ev, const std::vector<BevSor>& sorok) {
    // A row by its number as the computation finds it: whole, or (2012-2014) by its start.
    auto keres = [&](std::string_view szam) -> const BevSor* {
        const std::string sz = trim(szam);
        for (const BevSor& s : sorok)
            if (ev.zaras_elotag ? trim(s.sorszam).starts_with(sz) : trim(s.sorszam) == sz) return &s;
        return nullptr;
    };
    std::vector<std::string> v;
    bool osszesito_hianyzik = false;
    for (const std::string& t : {ev.zaras.fizetendo, ev.zaras.levonhato}) {
        if (trim(t).empty()) continue;
        const BevSor* s = keres(t);
        if (!s) {
            v.push_back(trim(t) + ". sor (nincs a bevallás sorai között)");
            osszesito_hianyzik = true;
            continue;
        }
        bool gyujt = false;
        for (const BevSor& r : sorok)
            if (&r != s)
                for (const std::string& m : r.sorbameg) gyujt = gyujt || (!trim(m).empty() && trim(m) == trim(s->sorszam));
        if (!gyujt) {
            v.push_back(trim(s->sorszam) + ". sor (egy sor sem gyűjt bele: egyik sornak sem további sora)");
            osszesito_hianyzik = true;
        } else if (trim(s->expafa).empty()) {
            v.push_back(trim(s->sorszam) + ". sor (nincs mezőazonosítója)");
        }
    }
    const AfabevZaras& z = ev.zaras;
    for (const std::string& t : {z.egyenleg, z.befizetendo, z.ki_nem_fizetett, z.visszaigenyelheto, z.elhatarolt}) {
        if (trim(t).empty()) continue;
        const BevSor* s = keres(t);
        if (!s) v.push_back(trim(t) + ". sor (nincs a bevallás sorai között)");
        else if (osszesito_hianyzik) v.push_back(trim(s->sorszam) + ". sor (a fenti összesítő sorokból számolódik)");
        else if (trim(s->expafa).empty()) v.push_back(trim(s->sorszam) + ". sor (nincs mezőazonosítója)");
    }
    return v;
}

std::string afabev_hianyos_uzenet(const AfabevEv& ev, const std::vector<std::string>& hianyos) {
    std::string s = "A(z) " + ev.lap1 + " bevallás nem exportálható, mert az összesítő és záró sorai nem számolhatók ki:";
    for (const std::string& h : hianyos) s += "\n  " + h;
    return s + "\nAdja meg a sorok nevét és további sorait (melyik sor melyik összesítő sorba gyűjt) a Könyvelés › ÁFA "
               "nyilvántartások › „ÁFA bevallás sorai” menüpontban, majd készítse el újra a bevallást.";
}

}  // namespace vexo::vat
