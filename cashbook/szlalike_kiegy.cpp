#include "cashbook/szlalike_kiegy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "cashbook/datmegad.h"
#include "cashbook/konyv.h"
#include "platform/table/fields.h"
#include "shell/bovito.h"
#include "shell/helpers.h"
#include "platform/core/syserror.h"
#include "platform/table/lock.h"
#include "platform/table/unit.h"
#include "shell/rendezjel.h"

namespace vexo::cashbook {

namespace {

using table::Cursor;
using table::FieldValues;

// The fields of the invoice named, taken over as they are.
void atvesz(FieldValues& out, const FieldValues& szamla, std::initializer_list<const char*> nevek) {
    for (const char* n : nevek) out.emplace_back(n, mezo_erteke(szamla, n));
}

void sor_atvesz(FieldValues& out, const FieldValues& szamla, int tol, int ig) {
    for (int s = tol; s <= ig; ++s)
        for (const char* n : {"rovat", "afakod", "afa", "netto", "oszlop"}) {
            std::string f = sormezo(n, s);
            out.emplace_back(f, mezo_erteke(szamla, f));
        }
}

void beallit(FieldValues& v, std::string_view nev, Value ertek) {
    for (auto& [k, e] : v)
        if (k == nev) {
            e = std::move(ertek);
            return;
        }
    v.emplace_back(std::string(nev), std::move(ertek));
}

// The values of the fields the table has; null values (fields the invoice table lacks) left out.
FieldValues letezo(const Cursor& c, const FieldValues& v) {
    FieldValues out;
    for (auto& [k, e] : v)
        if (c.field_index(k) >= 0 && !e.is_null()) out.emplace_back(k, e);
    return out;
}

// ---- the journals of settlements written by earlier versions ----

namespace fs = std::filesystem;

uint64_t inode_of(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 ? uint64_t(st.st_ino) : 0;
}

bool bytes_of(std::string_view h, std::string& out) {
    if (h.size() % 2) return false;
    out.clear();
    auto v = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1; };
    for (size_t i = 0; i < h.size(); i += 2) {
        int a = v(h[i]), b = v(h[i + 1]);
        if (a < 0 || b < 0) return false;
        out += char(a << 4 | b);
    }
    return true;
}

fs::path tabla_utja(const std::string& ktar, const std::string& nev) {
    fs::path p(nev);
    return p.has_parent_path() ? p : fs::path(ktar) / p;
}

Status visszahiv(Cursor& c, uint32_t rec) {
    VEXO_TRY(c.go_to(rec));
    if (!c.deleted()) return {};
    return c.recall();
}

struct Naplotartalom {
    std::string szamlak, vexo, kszamlak;
    uint64_t szamlak_ino = 0, vexo_ino = 0, kszamlak_ino = 0;
    uint32_t rec = 0, tetel = 0, kiegyenlitett = 0;
    std::string kep;
    bool szamla_kesz = false;
};

bool olvas_naplot(const std::string& szoveg, Naplotartalom& n) {
    std::istringstream in(szoveg);
    std::string sor;
    bool fej = false;
    while (std::getline(in, sor)) {
        std::vector<std::string> r;
        std::string resz;
        std::istringstream s(sor);
        while (std::getline(s, resz, '\t')) r.push_back(resz);
        if (r.empty()) continue;
        auto szam = [](const std::string& t) { return std::strtoull(t.c_str(), nullptr, 10); };
        if (r[0] == "kiegyenlites" && r.size() == 2 && r[1] == "1") fej = true;
        else if (r[0] == "szamlak" && r.size() == 5) {
            n.szamlak = r[1];
            n.szamlak_ino = szam(r[2]);
            n.rec = uint32_t(szam(r[3]));
            if (!bytes_of(r[4], n.kep)) return false;
        } else if (r[0] == "vexo" && r.size() == 3) {
            n.vexo = r[1];
            n.vexo_ino = szam(r[2]);
        } else if (r[0] == "kszamlak" && r.size() == 3) {
            n.kszamlak = r[1];
            n.kszamlak_ino = szam(r[2]);
        } else if (r[0] == "tetel" && r.size() == 2) n.tetel = uint32_t(szam(r[1]));
        else if (r[0] == "kiegyenlitett" && r.size() == 2) n.kiegyenlitett = uint32_t(szam(r[1]));
        else if (r[0] == "szamla" && r.size() == 1) n.szamla_kesz = true;
    }
    return fej && n.rec && !n.kep.empty() && !n.szamlak.empty() && !n.vexo.empty() && !n.kszamlak.empty();
}

// One journal whose run died: finished when the invoice's change was written and the two
// other tables are still the files the journal names, else rolled back.
Status helyreall_egy(const std::string& ktar, const Naplotartalom& n) {
    const fs::path sz = tabla_utja(ktar, n.szamlak), vx = tabla_utja(ktar, n.vexo), ks = tabla_utja(ktar, n.kszamlak);
    const bool ugyanazok = inode_of(vx.string()) == n.vexo_ino && inode_of(ks.string()) == n.kszamlak_ino;
    if (n.szamla_kesz && ugyanazok && n.tetel && n.kiegyenlitett) {
        auto v = Cursor::open(vx.string());
        if (!v) return v.error();
        auto k = Cursor::open(ks.string());
        if (!k) return k.error();
        v->set_show_deleted(true);
        k->set_show_deleted(true);
        VEXO_TRY(visszahiv(*v, n.tetel));
        return visszahiv(*k, n.kiegyenlitett);
    }
    // Rolled back: the entry and the settled record were appended deleted and stay so; the
    // invoice goes back to what it was, unless its table was rewritten since (then its record
    // numbers mean other invoices).
    if (inode_of(sz.string()) != n.szamlak_ino) return {};
    auto c = Cursor::open(sz.string());
    if (!c) return c.error();
    c->set_show_deleted(true);
    if (n.rec > c->record_count()) return {};
    VEXO_TRY(c->lock_record(n.rec));
    Status st = szamla_visszaallit(*c, n.rec, n.kep);
    c->unlock_record(n.rec);
    return st;
}

}  // namespace

Result<Kulcstabla> ev_kulcsai(const shell::Globals& g) {
    auto afak = Cursor::open(shell::afak_tabla(g.ev), table::OpenMode::ReadOnly);
    if (!afak) return Error(afak.error().kind, std::string("A(z) ") + shell::afak_tabla(g.ev) + " tábla nem nyitható meg: " + afak.error().message);
    auto sorok = kulcsok_of(*afak);
    if (!sorok) return sorok.error();
    return Kulcstabla(std::move(*sorok), true);
}

bool reszfizetheto(const FieldValues& szamla) {
    for (int s = 2; s <= kSorok; ++s) {
        if (!table::trimmed_of(mezo_erteke(szamla, sormezo("rovat", s))).empty()) return false;
        if (!table::decimal_of(mezo_erteke(szamla, sormezo("netto", s))).is_zero()) return false;
        if (!table::decimal_of(mezo_erteke(szamla, sormezo("afa", s))).is_zero()) return false;
    }
    return true;
}

Result<KiegyenlitesTerv> kiegyenlites_terv(const FieldValues& szamla, const KiegyenlitesAdat& adat, const Decimal& p) {
    Decimal brutto = table::decimal_of(mezo_erteke(szamla, "bruttossz"));
    KiegyenlitesTerv t;
    bool resz = false;
    Decimal a;
    if (adat.reszfizetes) {
        if (!reszfizetheto(szamla))
            return Error(ErrorKind::Invalid, "Részteljesítés csak olyan számlánál adható meg, amelynek csak egy tételsora van!");
        a = brutto.is_negative() ? -adat.befolyt.abs() : adat.befolyt.abs();
        if (a.is_zero() || a.abs() > brutto.abs()) return Error(ErrorKind::Invalid, kReszfizetesHiba);
        // A part payment always leaves the invoice in the list, reduced; one of the whole gross
        // leaves it there with nothing left to pay.
        resz = true;
    }

    // The cash-book entry.
    FieldValues& e = t.tetel;
    e.emplace_back("datum", Value(adat.datum));
    e.emplace_back("bizszam", Value(adat.bizszam));
    atvesz(e, szamla, {"cegkod", "cegnev", "szoveg", "gyujto"});
    e.emplace_back("penzkod", Value(adat.penzkod));
    sor_atvesz(e, szamla, 1, kSorok);
    atvesz(e, szamla, {"nettossz", "afaossz", "bruttossz", "bevet"});
    e.emplace_back("afaesed", Value(adat.afaesed));
    atvesz(e, szamla, {"telj", "t_afaelter", "t_afaossz", "t_afadat", "korrekcio", "ebizszam", "ekelte", "etelj", "eafa",
                       "enetto", "vegszamla", "vegsznetto", "vegszafa"});
    Decimal afa1 = table::decimal_of(mezo_erteke(szamla, "afa1")),
            netto1 = table::decimal_of(mezo_erteke(szamla, "netto1"));
    Decimal fizetett_afa = afa1, fizetett_netto = netto1;
    Decimal fizetett_afaossz = table::decimal_of(mezo_erteke(szamla, "afaossz"));
    Decimal fizetett_nettossz = table::decimal_of(mezo_erteke(szamla, "nettossz")), fizetett_brutto = brutto;
    if (resz) {
        fizetett_afa = afa_bruttobol(a, p);
        fizetett_netto = a - fizetett_afa;
        fizetett_afaossz = fizetett_afa;
        fizetett_nettossz = fizetett_netto;
        fizetett_brutto = a;
        beallit(e, "afa1", Value(fizetett_afa));
        beallit(e, "netto1", Value(fizetett_netto));
        beallit(e, "afaossz", Value(fizetett_afaossz));
        beallit(e, "nettossz", Value(fizetett_nettossz));
        beallit(e, "bruttossz", Value(fizetett_brutto));
    }
    Value tdat = mezo_erteke(szamla, "t_afadat");
    Date t_afadat = tdat.type() == ValueType::Date ? tdat.date() : Date();
    if (t_afadat.is_empty() || t_afadat != adat.afaesed) beallit(e, "t_afaelter", Value(true));

    // The settled-invoice record.
    FieldValues& k = t.kiegyenlitett;
    k.emplace_back("afaesed", Value(adat.datum));
    atvesz(k, szamla, {"datum", "telj", "kelt", "puafas", "t_afadat", "bizszam", "cegkod", "cegnev", "szoveg", "gyujto"});
    k.emplace_back("penzkod", Value(adat.penzkod));
    atvesz(k, szamla, {"rovat1", "afakod1", "oszlop1"});
    k.emplace_back("afa1", Value(fizetett_afa));
    k.emplace_back("netto1", Value(fizetett_netto));
    sor_atvesz(k, szamla, 2, kSorok);
    k.emplace_back("nettossz", Value(fizetett_nettossz));
    k.emplace_back("afaossz", Value(fizetett_afaossz));
    k.emplace_back("bruttossz", Value(fizetett_brutto));
    atvesz(k, szamla, {"bevet", "t_afaelter", "t_afaossz", "korrekcio", "ebizszam", "ekelte", "etelj", "eafa", "enetto",
                       "vegszamla", "vegsznetto", "vegszafa"});

    // The invoice.
    t.teljes = !resz;
    if (resz) {
        // The VAT left is what the payment did not take of the invoice's own, so that the VAT of
        // the parts adds up to the invoice's to the forint.
        Decimal r = brutto - a;
        Decimal afa = afa1 - fizetett_afa;
        t.maradek = {{"afa1", Value(afa)},       {"netto1", Value(r - afa)}, {"afaossz", Value(afa)},
                     {"nettossz", Value(r - afa)}, {"bruttossz", Value(r)}};
    }
    return t;
}

Status szamla_visszaallit(Cursor& c, uint32_t rec, const std::string& kep) {
    VEXO_TRY(c.go_to(rec));
    std::string most;
    VEXO_TRY(c.table().read(rec, most));
    if (most == kep) return {};
    table::Record r(c.schema(), c.table().memo(), kep.data(), rec);
    FieldValues elteres;
    for (int i = 0; i < c.schema().field_count(); ++i) {
        const table::Field& f = c.schema().field(i);
        if (std::memcmp(most.data() + f.offset, kep.data() + f.offset, size_t(f.width)) == 0) continue;
        auto v = r.get(i);
        if (!v) return v.error();
        elteres.emplace_back(f.name, std::move(*v));
    }
    if (most[0] == '*') VEXO_TRY(c.recall());
    return elteres.empty() ? Status() : c.replace(elteres);
}

Result<std::string> szamla_kep(const Cursor& szamlak, uint32_t rec) {
    auto c = szamlak.again();
    if (!c) return c.error();
    VEXO_TRY(c->go_to(rec));
    if (c->eof()) return Error(ErrorKind::NotFound, "A számla nem található (" + std::to_string(rec) + ". tétel).");
    std::string kep;
    VEXO_TRY(c->table().read(rec, kep));
    return kep;
}

Result<KiegyenlitesEredmeny> kiegyenlites_ir(const std::string& ktar, const Cursor& szamlak, uint32_t rec,
                                            const std::string& kep, Cursor& vexo, Cursor& kszamlak,
                                            const KiegyenlitesAdat& adat, const Kulcstabla& kulcsok) {
    // The three tables through cursors of the settlement's own, their changes buffered and
    // written back as one unit of the engine.
    auto c = szamlak.again();
    if (!c) return c.error();
    auto v = vexo.again();
    if (!v) return v.error();
    auto k = kszamlak.again();
    if (!k) return k.error();
    c->set_show_deleted(true);
    for (Cursor* t : {&*c, &*v, &*k}) VEXO_TRY(t->set_buffering(table::Buffering::TableOptimistic));
    VEXO_TRY(c->go_to(rec));
    std::string most;
    if (!c->eof()) VEXO_TRY(c->table().read(rec, most));
    // Deleted (paid in full or deleted) since it was read, or changed: nothing is written. A
    // deleted invoice is a conflict also when it was already deleted when it was read. What
    // changes after this read is the unit's conflict.
    if (c->eof() || most != kep || most.empty() || most[0] == '*')
        return Error(ErrorKind::Conflict, "a számlát időközben más kiegyenlítette, módosította vagy törölte");
    FieldValues szamla = minden_mezo(*c);
    int afakod1 = int(table::decimal_of(mezo_erteke(szamla, "afakod1")).truncate().to_int64().value_or(0));
    auto terv = kiegyenlites_terv(szamla, adat, kulcsok.szazalek(afakod1));
    if (!terv) return terv.error();

    // The entry waits for the re-sort: the mark first, so that it is set whatever follows.
    VEXO_TRY(shell::rendezes_jelol(ktar));
    auto visszavon = [&](const Error& e) -> Error {
        for (Cursor* t : {&*c, &*v, &*k}) t->revert();
        return e;
    };
    if (Status st = v->append(letezo(*v, terv->tetel)); !st.ok()) return visszavon(st.error());
    if (Status st = k->append(letezo(*k, terv->kiegyenlitett)); !st.ok()) return visszavon(st.error());
    if (Status st = terv->teljes ? c->delete_record() : c->replace(terv->maradek); !st.ok()) return visszavon(st.error());
    if (Status st = table::write_back_all({&*v, &*k, &*c}); !st.ok()) return visszavon(st.error());
    KiegyenlitesEredmeny out;
    out.teljes = terv->teljes;
    out.tetel = v->recno();
    out.kiegyenlitett = k->recno();
    return out;
}

Result<int> kiegyenlitesek_helyreall(const std::string& ktar) {
    std::error_code ec;
    std::vector<fs::path> naplok;
    for (fs::directory_iterator it(ktar.empty() ? "." : ktar, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string n = it->path().filename().string();
        if (n.starts_with("kiegy-") && n.ends_with(".lvj")) naplok.push_back(it->path());
        if (n.starts_with("kiegy-") && n.ends_with(".tmp")) {
            // A journal its run did not get to finish writing: nothing was written after it.
            auto l = table::Locker::open(it->path().string(), true);
            if (l && l->try_lock(0, 1, true)) fs::remove(it->path(), ec);
        }
    }
    int kesz = 0;
    std::optional<Error> elso;
    for (const fs::path& p : naplok) {
        auto l = table::Locker::open(p.string(), true);
        if (!l) continue;  // gone meanwhile: its run finished it
        if (!l->try_lock(0, 1, true)) continue;  // its run lives
        if (!fs::exists(p, ec)) continue;         // finished by another user just now
        // Read through the descriptor the lock was taken on: the very file looked at, not
        // whatever stands under its name by now.
        std::string szoveg;
        {
            char b[4096];
            off_t at = 0;
            for (ssize_t n; (n = ::pread(l->fd(), b, sizeof b, at)) > 0; at += n) szoveg.append(b, size_t(n));
        }
        Naplotartalom t;
        if (!olvas_naplot(szoveg, t)) {
            if (!elso) elso = Error(ErrorKind::Format, "A kiegyenlítés naplója (" + p.string() + ") sérült; nem használható.");
            continue;
        }
        if (Status st = helyreall_egy(ktar, t); !st.ok()) {
            if (!elso) elso = st.error();
            continue;
        }
        fs::remove(p, ec);
        ++kesz;
    }
    if (elso) return *elso;
    return kesz;
}

void helyreall_es_jelez(const std::string& ktar, shell::Prompter& p) {
    auto n = kiegyenlitesek_helyreall(ktar);
    if (!n) p.message(shell::Ikon::Figyelmeztetes, shell::kCimFigyelem, n.error().message);
    else if (*n) p.message(shell::Ikon::Informacio, shell::kCimFigyelem, helyreallitas_uzenet(*n));
}

std::string helyreallitas_uzenet(int n) {
    return n == 1 ? "Egy megszakadt számlakiegyenlítést a program rendbe tett: vagy teljesen elkészült, vagy nyoma "
                    "sem maradt. Ellenőrizze a kiegyenlítetlen számlák listáját!"
                  : std::to_string(n) + " megszakadt számlakiegyenlítést a program rendbe tett: mindegyik vagy "
                                       "teljesen elkészült, vagy nyoma sem maradt. Ellenőrizze a kiegyenlítetlen "
                                       "számlák listáját!";
}

}  // namespace vexo::cashbook
