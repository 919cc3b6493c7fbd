#include "cashbook/kigyfuttat.h"

#include "cashbook/kigyszerk.h"
#include "cashbook/kigyterv.h"
#include "platform/core/whole.h"
#include "platform/table/fields.h"
#include "shell/kimutatas.h"

namespace vexo::cashbook {

namespace {

// The text padded with blanks to `szel` characters.
std::string kitolt(const std::string& s, size_t szel) {
    size_t n = 0;
    for (char ch : s) n += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
    std::string out = s;
    if (n < szel) out.append(szel - n, ' ');
    return out;
}

bool kozott(const std::string& tol, const std::string& k, const std::string& ig) { return tol <= k && k <= ig; }

}  // namespace

Date evbe(const Date& d, int ev, bool vege) {
    if (d.is_empty()) return *Date::from_ymd(ev, vege ? 12 : 1, vege ? 31 : 1);
    int m = d.month(), n = d.day();
    n = std::min(n, Date::days_in_month(ev, m));
    return *Date::from_ymd(ev, m, n);
}

KigyGyujtes::KigyGyujtes(std::vector<KigySor> sorok, const Collation& collation) : sorok_(std::move(sorok)), c_(collation) {
    k_.resize(sorok_.size());
    for (size_t i = 0; i < sorok_.size(); ++i) {
        const KigySor& s = sorok_[i];
        Kulcsok& k = k_[i];
        k.tol1 = kulcs(s.rovattol1, 4);
        k.ig1 = kulcs(s.rovatig1, 4);
        k.tol2 = kulcs(s.rovattol2, 4);
        k.ig2 = kulcs(s.rovatig2, 4);
        k.gytol = kulcs(s.gyujtotol, 2);
        k.gyig = kulcs(s.gyujtoig, 2);
        for (size_t l = 0; l < 3; ++l) {
            if (s.sorbameg[l] == 0) continue;
            for (size_t j = 0; j < sorok_.size(); ++j)
                if (sorok_[j].sorszam == s.sorbameg[l]) {
                    k.link[l] = int(j);
                    break;
                }
        }
    }
}

const std::string& KigyGyujtes::kulcs(const std::string& kod, size_t szel) {
    auto& cache = kulcsok_[szel == 4 ? 0 : 1];
    auto it = cache.find(kod);
    if (it != cache.end()) return it->second;
    return cache.emplace(kod, c_.sort_key(kitolt(kod, szel))).first->second;
}

int KigyGyujtes::sora(const std::string& rovat, int afakod, const std::string& gyujto, const Date& nap) {
    const std::string kr = kulcs(rovat, 4);
    const std::string kg = kulcs(gyujto, 2);
    for (size_t i = 0; i < sorok_.size(); ++i) {
        const KigySor& s = sorok_[i];
        const Kulcsok& k = k_[i];
        if (!kozott(k.tol1, kr, k.ig1) && !kozott(k.tol2, kr, k.ig2)) continue;
        if (s.afakodok != kMindenTetel && s.afakodok != afakod) continue;
        if (!kozott(k.gytol, kg, k.gyig)) continue;
        if (nap < s.datumtol || nap > s.datumig) continue;
        return int(i);
    }
    return -1;
}

void KigyGyujtes::hozzaad(const Bejegyzes& b) {
    for (int n = 0; n < kSorok; ++n) {
        const Sor& l = b.sorok[size_t(n)];
        if (n > 0 && l.rovat.find_first_not_of(' ') == std::string::npos) continue;
        int i = sora(l.rovat, l.afakod, b.gyujto, b.datum);
        if (i < 0) continue;
        sorok_[size_t(i)].adoalap += l.netto;
        sorok_[size_t(i)].adoosszeg += l.afa;
        for (int j : k_[size_t(i)].link) {
            if (j < 0) continue;
            sorok_[size_t(j)].adoalap += l.netto;
            sorok_[size_t(j)].adoosszeg += l.afa;
        }
    }
}

Result<Kigyfuttat> Kigyfuttat::nyit(const std::filesystem::path& fajl, std::string nev, const std::string& hova, int ev,
                                    CollationKind collation) {
    Kigyfuttat k;
    k.nev_ = std::move(nev);
    k.collation_ = collation;
    auto c = table::Cursor::open(fajl.string(), table::OpenMode::Shared);
    if (!c) {
        if (c.error().kind == ErrorKind::Locked) return Error(ErrorKind::Locked, terv_foglalt(k.nev_));
        return c.error();
    }
    k.sorok_.emplace(std::move(*c));
    auto vexo = table::Cursor::open(hova, table::OpenMode::ReadOnly);
    if (!vexo) return vexo.error();
    k.vexo_.emplace(std::move(*vexo));
    auto sorok = k.beolvas();
    if (!sorok) return sorok.error();
    for (const KigySor& s : *sorok) {
        VEXO_TRY(k.sorok_->go_to(s.recno));
        VEXO_TRY(k.sorok_->replace({{"adoalap", Value(Decimal(0))},
                                    {"adoosszeg", Value(Decimal(0))},
                                    {"datumtol", Value(evbe(s.datumtol, ev, false))},
                                    {"datumig", Value(evbe(s.datumig, ev, true))}}));
    }
    VEXO_TRY(k.sorok_->go_top());
    return k;
}

Result<std::vector<KigySor>> Kigyfuttat::beolvas() {
    std::vector<KigySor> out;
    table::Cursor& c = *sorok_;
    VEXO_TRY(c.go_top());
    while (!c.eof()) {
        table::Record r = c.record();
        auto get = [&](const char* f) { return table::field_of(r, f); };
        KigySor s;
        s.recno = c.recno();
        s.sorszam = whole_of(table::number_of(get("sorszam")));
        s.sornev = table::rtrimmed_of(get("sornev"));
        s.rovattol1 = table::rtrimmed_of(get("rovattol1"));
        s.rovatig1 = table::rtrimmed_of(get("rovatig1"));
        s.rovattol2 = table::rtrimmed_of(get("rovattol2"));
        s.rovatig2 = table::rtrimmed_of(get("rovatig2"));
        s.gyujtotol = table::rtrimmed_of(get("gyujtotol"));
        s.gyujtoig = table::rtrimmed_of(get("gyujtoig"));
        s.datumtol = table::date_of(get("datumtol"));
        s.datumig = table::date_of(get("datumig"));
        s.afakodok = table::whole_of(get("afakodok"));
        s.sorbameg = {whole_of(table::number_of(get("sorbameg1"))), whole_of(table::number_of(get("sorbameg2"))),
                      whole_of(table::number_of(get("sorbameg3")))};
        out.push_back(std::move(s));
        VEXO_TRY(c.skip());
    }
    return out;
}

Status Kigyfuttat::futtat(const Date& tol, const Date& ig, const Haladas& halad) {
    auto sorok = beolvas();
    if (!sorok) return sorok.error();
    KigyGyujtes gy(std::move(*sorok), Collation::get(collation_));
    auto olvaso = KonyvOlvaso::of(vexo_->schema());
    if (!olvaso) return olvaso.error();
    VEXO_TRY(olvaso->olvas(
        *vexo_,
        [&](const Bejegyzes& b) {
            if (!b.datum.is_empty() && b.datum >= tol && b.datum <= ig) gy.hozzaad(b);
            return Status{};
        },
        halad));
    table::Cursor& c = *sorok_;
    for (const KigySor& s : gy.sorok()) {
        VEXO_TRY(c.go_to(s.recno));
        std::string nev = "a(z) " + std::to_string(s.sorszam) + ". sor";
        if (!s.sornev.empty()) nev += " (" + s.sornev + ")";
        VEXO_TRY(shell::sor_tulcsordul(c.replace({{"adoalap", Value(s.adoalap)}, {"adoosszeg", Value(s.adoosszeg)}}), nev));
    }
    return c.go_top();
}

}  // namespace vexo::cashbook
