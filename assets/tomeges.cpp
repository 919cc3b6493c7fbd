#include "assets/tomeges.h"

#include "assets/tablak.h"

namespace vexo::assets {

namespace {

using table::Buffering;
using table::Cursor;
using table::FieldValues;

struct Resztvevo {
    uint32_t recno = 0;
    Eszkoz e;
};

struct SorValtozas {
    uint32_t recno = 0;
    FieldValues uj, regi;
};

// Drops the buffer and every lock of the cursors: the state before the work.
void vissza(Cursor& eszkoz, Cursor& teertek) {
    eszkoz.revert();
    teertek.revert();
    (void)eszkoz.set_buffering(Buffering::None);
    (void)teertek.set_buffering(Buffering::None);
    eszkoz.unlock_all();
    teertek.unlock_all();
}

}  // namespace

Result<TomegesEredmeny> tomeges(const std::filesystem::path& mappa, Cursor& eszkoz, Cursor& teertek, int ev,
                                const Tomeges& munka) {
    TomegesEredmeny ered;
    // The assets, in the cursor's order.
    std::vector<Resztvevo> rv;
    VEXO_TRY(eszkoz.go_top());
    for (; !eszkoz.eof();) {
        Eszkoz e = eszkoz_of(eszkoz.record());
        if (!munka.resztvevo || munka.resztvevo(e)) rv.push_back({eszkoz.recno(), std::move(e)});
        VEXO_TRY(eszkoz.skip());
    }
    // Every row first: one held by another user stops the work before any write.
    for (const Resztvevo& r : rv) {
        if (auto st = eszkoz.lock_record(r.recno); !st.ok()) {
            eszkoz.unlock_all();
            if (st.error().kind != ErrorKind::Locked) return st.error();
            return Error(ErrorKind::Locked, zarolt_eszkoz(mappa, eszkoz, r.recno, r.e.leltszam, "") +
                                                "\n\nEgyik eszköz adatai sem változtak.");
        }
    }
    // Under the locks, each row as it is now.
    std::vector<Resztvevo> most;
    most.reserve(rv.size());
    for (Resztvevo& r : rv) {
        if (auto st = eszkoz.go_to(r.recno); !st.ok()) {
            eszkoz.unlock_all();
            return st.error();
        }
        if (eszkoz.deleted()) continue;
        Eszkoz e = eszkoz_of(eszkoz.record());
        if (munka.resztvevo && !munka.resztvevo(e)) continue;
        most.push_back({r.recno, std::move(e)});
    }
    auto minden = osszes_sor(teertek);
    if (!minden) {
        eszkoz.unlock_all();
        return minden.error();
    }

    std::vector<uint32_t> torlendo;
    std::vector<SorValtozas> valtozo;
    std::vector<Sor> ujak;
    std::vector<std::string> uj_szamok;
    std::vector<std::pair<uint32_t, FieldValues>> eszkoz_iras;
    static const std::vector<Sor> kNincs;
    for (const Resztvevo& r : most) {
        auto it = minden->find(r.e.leltszam);
        const std::vector<Sor>& regi = it == minden->end() ? kNincs : it->second;
        std::vector<Sor> sorok = regi;
        const Dontes d = munka.dontes ? munka.dontes(r.e, sorok) : Dontes{};
        if (d.torol_utolso && !sorok.empty()) {
            torlendo.push_back(sorok.back().recno);
            sorok.pop_back();
        }
        if (d.uj) {
            Sor s = *d.uj;
            s.recno = 0;
            sorok.push_back(std::move(s));
            sorrendbe(sorok);
        }
        Eszkoz uj = r.e;
        gongyolit(uj, sorok, ev);
        for (const Sor& s : sorok) {
            if (munka.jelzes) munka.jelzes(r.e.leltszam + " " + s.datum.to_string());
            if (s.recno == 0) {
                ujak.push_back(s);
                uj_szamok.push_back(r.e.leltszam);
                continue;
            }
            const Sor* elotte = nullptr;
            for (const Sor& x : regi)
                if (x.recno == s.recno) elotte = &x;
            if (!elotte) continue;
            FieldValues f = sor_mezoi(*elotte, s);
            if (!f.empty()) valtozo.push_back({s.recno, std::move(f), sor_mezoi(s, *elotte)});
        }
        FieldValues f = gorgetes_mezoi(r.e, uj);
        if (!f.empty()) eszkoz_iras.emplace_back(r.recno, std::move(f));
    }
    ered.resztvevok = int(most.size());
    ered.uj_sorok = int(ujak.size());
    ered.torolt_sorok = int(torlendo.size());
    ered.irt_eszkozok = int(eszkoz_iras.size());
    ered.irt_sorok = int(valtozo.size());

    // The lines in one write-back. The append lock is held to the end, so that the lines added
    // are the records after those counted now.
    auto kudarc = [&](const Status& st) -> Result<TomegesEredmeny> {
        vissza(eszkoz, teertek);
        return st.error();
    };
    VEXO_TRY(teertek.set_buffering(Buffering::TableOptimistic));
    VEXO_TRY(eszkoz.set_buffering(Buffering::TableOptimistic));
    for (uint32_t r : torlendo) {
        Status st = teertek.go_to(r);
        if (st.ok()) st = teertek.delete_record();
        if (!st.ok()) return kudarc(st);
    }
    for (const SorValtozas& v : valtozo) {
        Status st = teertek.go_to(v.recno);
        if (st.ok()) st = teertek.replace(v.uj);
        if (!st.ok()) return kudarc(st);
    }
    if (auto st = teertek.lock_append(); !st.ok()) return kudarc(st);
    const uint32_t elotte = teertek.record_count();
    for (size_t i = 0; i < ujak.size(); ++i) {
        const Sor& s = ujak[i];
        Status st = teertek.append({{"leltszam", Value(uj_szamok[i])},
                                    {"datum", Value(s.datum)},
                                    {"megnev", Value(s.megnev)},
                                    {"brutto", Value(s.brutto)},
                                    {"ecs", Value(s.ecs)},
                                    {"obrutto", Value(s.obrutto)},
                                    {"oecs", Value(s.oecs)},
                                    {"netto", Value(s.netto)}});
        if (!st.ok()) return kudarc(st);
    }
    if (auto st = teertek.write_back(); !st.ok()) return kudarc(st);
    const uint32_t utana = teertek.record_count();
    if (munka.sorok_utan) munka.sorok_utan();

    // The assets in another; when they cannot be written, the lines go back as they were.
    Status st;
    for (auto& [r, f] : eszkoz_iras) {
        if (st.ok()) st = eszkoz.go_to(r);
        if (st.ok()) st = eszkoz.replace(f);
    }
    if (st.ok()) st = eszkoz.write_back();
    if (!st.ok()) {
        eszkoz.revert();
        Status back;
        for (uint32_t r : torlendo) {
            if (back.ok()) back = teertek.go_to(r);
            if (back.ok()) back = teertek.recall();
        }
        for (const SorValtozas& v : valtozo) {
            if (back.ok()) back = teertek.go_to(v.recno);
            if (back.ok()) back = teertek.replace(v.regi);
        }
        for (uint32_t r = elotte + 1; r <= utana; ++r) {
            if (back.ok()) back = teertek.go_to(r);
            if (back.ok()) back = teertek.delete_record();
        }
        if (back.ok()) back = teertek.write_back();
        std::string uzenet = "Az eszközök értékei nem írhatók (" + st.error().message + ")";
        uzenet += back.ok() ? ", ezért az értékváltozások sorai is visszaálltak: egyik eszköz adatai sem változtak."
                            : ", és az értékváltozások sorai sem állíthatók vissza (" + back.error().message +
                                  "). Az eszközök értékeit az összes eszköz görgetése helyreállítja.";
        vissza(eszkoz, teertek);
        return Error(st.error().kind, uzenet);
    }
    vissza(eszkoz, teertek);
    return ered;
}

}  // namespace vexo::assets
