#include "assets/tomeges.h"

#include "assets/tablak.h"
#include "platform/table/unit.h"

namespace vexo::assets {

namespace {

using table::Buffering;
using table::Cursor;
using table::FieldValues;

struct Resztvevo {
    uint32_t recno = 0;
    Eszkoz e;
};

// Drops the buffers and every lock of the cursors: the state before the work.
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
    auto kudarc = [&](const Error& e) -> Result<TomegesEredmeny> {
        vissza(eszkoz, teertek);
        return e;
    };
    // The assets, in the cursor's order (or the one asset).
    std::vector<Resztvevo> rv;
    if (munka.csak) {
        if (auto st = eszkoz.go_to(munka.csak); !st.ok()) return kudarc(st.error());
        rv.push_back({munka.csak, eszkoz_of(eszkoz.record())});
    } else {
        if (auto st = eszkoz.go_top(); !st.ok()) return kudarc(st.error());
        for (; !eszkoz.eof();) {
            Eszkoz e = eszkoz_of(eszkoz.record());
            if (!munka.resztvevo || munka.resztvevo(e)) rv.push_back({eszkoz.recno(), std::move(e)});
            if (auto st = eszkoz.skip(); !st.ok()) return kudarc(st.error());
        }
    }
    // Every row first: one held by another user stops the work before any write.
    for (const Resztvevo& r : rv) {
        if (auto st = eszkoz.lock_record(r.recno); !st.ok()) {
            if (st.error().kind != ErrorKind::Locked) return kudarc(st.error());
            const std::string kinel = zarolt_eszkoz(mappa, eszkoz, r.recno, r.e.leltszam, "");
            return kudarc(Error(ErrorKind::Locked, kinel + (munka.csak ? "" : "\n\nEgyik eszköz adatai sem változtak.")));
        }
    }
    // Under the locks, each row as it is now.
    std::vector<Resztvevo> most;
    most.reserve(rv.size());
    for (Resztvevo& r : rv) {
        if (auto st = eszkoz.go_to(r.recno); !st.ok()) return kudarc(st.error());
        if (eszkoz.deleted()) continue;
        Eszkoz e = eszkoz_of(eszkoz.record());
        if (munka.resztvevo && !munka.resztvevo(e)) continue;
        most.push_back({r.recno, std::move(e)});
    }
    // The lines: of the one asset, or of all in one pass.
    auto olvasott = [&]() -> Result<std::unordered_map<std::string, std::vector<Sor>>> {
        if (!munka.csak) return osszes_sor(teertek);
        std::unordered_map<std::string, std::vector<Sor>> egy;
        if (most.empty()) return egy;
        auto s = sorok(teertek, most.front().e.leltszam);
        if (!s) return s.error();
        egy.emplace(most.front().e.leltszam, std::move(*s));
        return egy;
    }();
    if (!olvasott) return kudarc(olvasott.error());
    const auto& minden = *olvasott;

    // Every change into the buffers of the two cursors, then one unit.
    if (auto st = teertek.set_buffering(Buffering::TableOptimistic); !st.ok()) return kudarc(st.error());
    if (auto st = eszkoz.set_buffering(Buffering::TableOptimistic); !st.ok()) return kudarc(st.error());
    static const std::vector<Sor> kNincs;
    for (const Resztvevo& r : most) {
        auto it = minden.find(r.e.leltszam);
        const std::vector<Sor>& regi = it == minden.end() ? kNincs : it->second;
        std::vector<Sor> sorok = regi;
        const Dontes d = munka.dontes ? munka.dontes(sorai_szerint(r.e, regi, ev), regi) : Dontes{};
        if (d.torol_utolso && !sorok.empty()) {
            const uint32_t torolt = sorok.back().recno;
            sorok.pop_back();
            Status st = teertek.go_to(torolt);
            if (st.ok()) st = teertek.delete_record();
            if (!st.ok()) return kudarc(st.error());
            ++ered.torolt_sorok;
        }
        for (Sor s : d.ujak) {
            s.recno = 0;
            sorok.push_back(std::move(s));
        }
        sorrendbe(sorok);
        Eszkoz uj = r.e;
        gongyolit(uj, sorok, ev);
        for (const Sor& s : sorok) {
            if (munka.jelzes) munka.jelzes(r.e.leltszam + " " + s.datum.to_string());
            Status st;
            if (s.recno == 0) {
                st = teertek.append(uj_sor_mezoi(r.e.leltszam, s));
                ++ered.uj_sorok;
            } else {
                const Sor* elotte = nullptr;
                for (const Sor& x : regi)
                    if (x.recno == s.recno) elotte = &x;
                if (!elotte) continue;
                FieldValues f = sor_mezoi(*elotte, s);
                if (f.empty()) continue;
                st = teertek.go_to(s.recno);
                if (st.ok()) st = teertek.replace(f);
                ++ered.irt_sorok;
            }
            if (!st.ok()) return kudarc(st.error());
        }
        FieldValues f = gorgetes_mezoi(r.e, uj);
        if (!f.empty()) {
            Status st = eszkoz.go_to(r.recno);
            if (st.ok()) st = eszkoz.replace(f);
            if (!st.ok()) return kudarc(st.error());
            ++ered.irt_eszkozok;
        }
    }
    ered.resztvevok = int(most.size());
    if (Status st = table::write_back_all({&teertek, &eszkoz}); !st.ok()) {
        const std::string semmi = munka.csak ? "Az eszköz adatai nem változtak: " : "Egyik eszköz adatai sem változtak: ";
        return kudarc(Error(st.error().kind, semmi + st.error().message, st.error().sys_errno));
    }
    vissza(eszkoz, teertek);
    return ered;
}

}  // namespace vexo::assets
