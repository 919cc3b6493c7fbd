#include "cashbook/merleg.h"

#include "platform/table/fields.h"
#include "platform/table/structure.h"
#include "shell/helpers.h"

namespace vexo::cashbook {

namespace {

namespace fs = std::filesystem;
using table::Cursor;

constexpr int kTagHossz = 35;

size_t elotag_hossz(MerlegLap lap) { return lap == MerlegLap::Merleg ? 2 : 3; }

bool zarolt(const Error& e) { return e.kind == ErrorKind::Locked || e.kind == ErrorKind::Conflict; }

std::string sor_neve(const MerlegSor& s, size_t i) {
    std::string nev = shell::text::trim(s.megnev);
    return "a(z) " + std::to_string(i + 1) + ". sor" + (nev.empty() ? std::string() : " (" + nev + ")");
}

}  // namespace

std::string keplet_elotag(MerlegLap lap, int n) {
    if (lap == MerlegLap::Merleg) return n >= 1 && n <= 9 ? std::to_string(n) + "/" : std::string();
    if (n < 1 || n > 99) return {};
    return (n < 10 ? " " : "") + std::to_string(n) + "/";
}

std::vector<KepletTag> keplet_tagok(MerlegLap lap, std::string_view keplet) {
    const size_t eleje = elotag_hossz(lap);
    std::string_view t = keplet.size() > eleje ? keplet.substr(eleje, kTagHossz) : std::string_view();
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    std::vector<KepletTag> out;
    for (size_t i = 0; i + 3 <= t.size(); i += 3) {
        KepletTag tag;
        tag.hozzaad = t[i] == '+';
        const char a = t[i + 1], b = t[i + 2];
        tag.pozicio = a >= '0' && a <= '9' && b >= '0' && b <= '9' ? (a - '0') * 10 + (b - '0') : 0;
        out.push_back(tag);
    }
    return out;
}

bool MerlegSor::van_keplet() const { return keplet.find_first_not_of(' ') != std::string::npos; }

void kepletek_szamol(MerlegLap lap, std::vector<MerlegSor>& sorok, const MerlegTarolo& tarol) {
    for (int n = 1;; ++n) {
        const std::string elotag = keplet_elotag(lap, n);
        if (elotag.empty()) return;
        size_t hol = sorok.size();
        for (size_t i = 0; i < sorok.size(); ++i)
            if (sorok[i].keplet.compare(0, elotag.size(), elotag) == 0) {
                hol = i;
                break;
            }
        if (hol == sorok.size()) return;  // the first missing number ends the evaluation
        const std::vector<KepletTag> tagok = keplet_tagok(lap, sorok[hol].keplet);
        Decimal elozo, targy;
        for (const KepletTag& t : tagok) {
            if (t.pozicio < 1 || size_t(t.pozicio) > sorok.size()) continue;  // names no row: adds 0
            const MerlegSor& s = sorok[size_t(t.pozicio - 1)];
            if (t.hozzaad) {
                elozo += s.elozoev;
                targy += s.targyev;
            } else {
                elozo -= s.elozoev;
                targy -= s.targyev;
            }
        }
        if (lap == MerlegLap::Eredmeny && tagok.size() == 1) {
            const Decimal szazalek = *Decimal::parse("0.18");
            elozo = (elozo * szazalek).round(0);
            targy = (targy * szazalek).round(0);
        }
        MerlegSor& cel = sorok[hol];
        if (cel.elozoev == elozo && cel.targyev == targy) continue;
        if (!tarol || tarol(hol, elozo, targy)) {
            cel.elozoev = elozo;
            cel.targyev = targy;
        }
    }
}

Result<Merleg> Merleg::nyit(const fs::path& ev_mappa, const fs::path& data_folder) {
    Merleg m;
    for (size_t i = 0; i < 2; ++i) {
        const std::string path = (ev_mappa / kMerlegTablak[i]).string();
        auto c = Cursor::open(path, table::OpenMode::Shared);
        if (!c) return Error(c.error().kind, "A(z) " + std::string(kMerlegTablak[i]) + " tábla nem nyitható meg: " + c.error().message,
                             c.error().sys_errno);
        // A table without rows gets the template's rows once: the append lock keeps a second
        // user opening it at the same time from filling it again.
        if (c->record_count() == 0) {
            const fs::path sablon = data_folder / kMerlegSablonok[i];
            if (fs::exists(sablon)) {
                VEXO_TRY(c->lock_append());
                Status st = c->record_count() == 0 ? table::append_from(*c, sablon.string()) : Status{};
                c->unlock_append();
                VEXO_TRY(st);
            }
        }
        c->set_lock_wait(0);
        VEXO_TRY(c->set_buffering(table::Buffering::TablePessimistic));
        m.lapok_[i].c.emplace(std::move(*c));
        VEXO_TRY(m.olvas(MerlegLap(i)));
    }
    return m;
}

Status Merleg::olvas(MerlegLap lap) {
    Lap& l = lapok_[size_t(lap)];
    Cursor& c = *l.c;
    l.recnok.clear();
    l.sorok.clear();
    auto szoveg = [&](const char* f) { return table::rtrimmed_of(c, f); };
    auto szam = [&](const char* f) { return table::decimal_of(c, f); };
    VEXO_TRY(c.go_top());
    while (!c.eof()) {
        MerlegSor s;
        s.sorszam = szoveg("sorszam");
        s.sorjel = szoveg("sorjel");
        s.megnev = szoveg("megnev");
        s.keplet = szoveg("keplet");
        s.elozoev = szam("elozoev");
        s.targyev = szam("targyev");
        l.recnok.push_back(c.recno());
        l.sorok.push_back(std::move(s));
        VEXO_TRY(c.skip());
    }
    return {};
}

Status Merleg::tarol(MerlegLap lap, size_t i, const table::FieldValues& v) {
    Lap& l = lapok_[size_t(lap)];
    Cursor& c = *l.c;
    VEXO_TRY(c.go_to(l.recnok[i]));
    Status st = c.replace(v);
    if (st.ok()) return st;
    if (!zarolt(st.error())) return st;
    // Another user holds the row, or saved it since this screen read it: the row shows what
    // is stored now.
    const std::string nev = sor_neve(l.sorok[i], i);
    (void)c.go_to(l.recnok[i]);
    return Error(ErrorKind::Locked, "A mérleg " + nev +
                                        " most nem módosítható, mert egy másik felhasználó éppen módosítja vagy közben "
                                        "módosította. A sor a tárolt értékét mutatja.");
}

Status Merleg::beir(MerlegLap lap, size_t i, std::string_view mezo, const Decimal& ertek) {
    Lap& l = lapok_[size_t(lap)];
    if (i >= l.sorok.size() || (mezo != "elozoev" && mezo != "targyev")) return {};
    Status st = tarol(lap, i, {{std::string(mezo), Value(ertek)}});
    Status ujra = olvas(lap);
    return st.ok() ? ujra : st;
}

Status Merleg::szamol(MerlegLap lap) {
    VEXO_TRY(olvas(lap));
    Status elso;
    kepletek_szamol(lap, lapok_[size_t(lap)].sorok, [&](size_t i, const Decimal& e, const Decimal& t) {
        Status st = tarol(lap, i, {{"elozoev", Value(e)}, {"targyev", Value(t)}});
        if (!st.ok() && elso.ok()) elso = st;
        return st.ok();
    });
    Status ujra = olvas(lap);
    return elso.ok() ? ujra : elso;
}

bool Merleg::valtozott() const {
    for (const Lap& l : lapok_)
        if (l.c && l.c->has_changes()) return true;
    return false;
}

Status Merleg::ment() {
    for (size_t i = 0; i < 2; ++i) {
        Status st = lapok_[i].c->write_back();
        if (!st.ok())
            return Error(st.error().kind, "A(z) " + std::string(kMerlegTablak[i]) + " tábla nem menthető: " + st.error().message,
                         st.error().sys_errno);
    }
    return {};
}

void Merleg::elvet() {
    for (Lap& l : lapok_) {
        l.c->revert();
        (void)olvas(MerlegLap(&l - lapok_.data()));
    }
}

}  // namespace vexo::cashbook
