#include "taxforms/urlapok.h"

#include <map>

#include "taxforms/adatlapok.h"
#include "taxforms/kepernyok.h"
#include "taxforms/kitoltesek.h"
#include "taxforms/szabalyok.h"

namespace vexo::taxforms {

namespace {

using Felirat = std::function<std::string(const shell::Globals&)>;

Felirat fix(std::string s) {
    return [s](const shell::Globals&) { return s; };
}

std::function<std::string(const KeziKitoltes&)> elrendezes(std::string s) {
    return [s](const KeziKitoltes&) { return s; };
}

// A form's description: its name, dictionary type, caption, layout and its own fill step, if any.
IgazolasLeiras alap(std::string nev, std::string tipus, Felirat felirat, std::string layout,
                    std::function<Status(KeziKitoltes&)> kezi = {}) {
    IgazolasLeiras l;
    l.nev = nev;
    l.tipus = std::move(tipus);
    l.felirat = std::move(felirat);
    l.elrendezes = elrendezes(std::move(layout));
    l.kezi = std::move(kezi);
    l.kepernyo = kepernyo(nev);
    l.kotes.szam_kattintas = true;  // amount fields select their whole content on a click
    return l;
}

Felirat tb_felirat() {
    return [](const shell::Globals& g) {
        return "IGAZOLÁS a " + g.kev + ". évi társadalombiztosítási nyilvántartási adatairól";
    };
}

IgazolasLeirasok leirasok() {
    IgazolasLeirasok m;
    auto add = [&](IgazolasLeiras l) { m.emplace(l.nev, std::move(l)); };

    // Social-security certificates.
    auto tb = [&](const char* nev, const char* tipus, const char* layout, std::function<Status(KeziKitoltes&)> kezi) {
        add(alap(nev, tipus, tb_felirat(), layout, std::move(kezi)));
    };
    tb("2014tbig", "TBIGAZOL14", "tbigazol14", tbig_kedvezmenyek);
    tb("2013tbig", "TBIGAZOL13", "tbigazol13", tbig_kedvezmenyek);
    tb("2012tbig", "TBIGAZOL12", "tbigazol12", tbig_nyugdij2012);
    tb("2010tbig", "TBIGAZOL10", "tbigazol10", tbig_nyugdij2010);
    m.at("2010tbig").elrendezes = [](const KeziKitoltes& k) {
        return tbig_2011_valtozat(k.g.ev) ? std::string("tbigazol11") : std::string("tbigazol10");
    };
    tb("2009tbig", "TBIGAZOL09", "tbigazol09", {});
    tb("2008tbig", "TBIGAZOL07", "tbigazol08", {});
    tb("2007tbig", "TBIGAZOL07", "tbigazol07", {});
    tb("2005tbig", "TBIGAZOL05", "tbigazol", {});

    add(alap("2005alap", "ADATLAP05", fix("Adatlap a 2005 évre"), "adatlap"));

    IgazolasLeiras birv = alap("2005birv", "BIROSAGI05",
                               fix("Adatlap a bírósági végzéssel meghatározott tartási kötelezettségekről"), "birosagi");
    birv.kotes.oldalon = true;
    birv.kotes.nullazas = Nullazas::Soha;
    birv.felkover_ful = true;
    add(std::move(birv));

    IgazolasLeiras emma = alap("2005emma", "EMMABE",
                               fix("ADATLAP az Egységes Munkaügyi Nyilvántartásba történő bejelentéshez"), "emmabe",
                               emmabe_iskola);
    emma.sajat_tablak = {{"emmaszk", "emmaszk.dbf", false, ""}};
    add(std::move(emma));

    add(alap("2010igaz", "IGAZOLAP10", fix("Igazolólap a munkanélküli járadék megállapításához"), "igazolap10",
             igazolap10));
    add(alap("2005igaz", "IGAZOLAP05", fix("Igazolólap a munkanélküli járadék megállapításához"), "igazolap"));

    IgazolasLeiras mnig = alap("2005mnig", "MUNKIGAZ05", fix("Munkáltatói igazolás a munkaviszony megszűnésekor"), "munkigaz",
                               munkaltatoi_penztarak);
    mnig.kotes.maszk = Maszk::CsakHaVan;
    mnig.kotes.l_csak_forras = true;
    mnig.sajat_tablak = {{"nyp", "nyp.dbf", false, ""}};
    add(std::move(mnig));

    add(alap("munkig2", "MUNKIG2", fix("MUNKÁLTATÓI IGAZOLÁS"), "munkig2", munkaltatoi_igazolas2));

    IgazolasLeiras munigve = alap("munigve", "MUNIGVE", fix("IGAZOLÁS a munkavállaló nyilvántartásba vételéről"), "munigve");
    munigve.elrendezes = [](const KeziKitoltes& k) {
        Value v = k.mezo("belepdat");
        return munigve_elrendezes(v.type() == ValueType::Date ? v.date() : Date());
    };
    add(std::move(munigve));

    for (bool b2 : {false, true}) {
        IgazolasLeiras l = alap(b2 ? "oepb2" : "oepb1", b2 ? "OEPB2" : "OEPB1",
                                fix(b2 ? "OEP B2 jövedelem igazolás" : "OEP B1 jövedelem igazolás"), b2 ? "oepb2" : "oepb1",
                                b2 ? oepb2 : oepb1);
        l.bezaro_gomb = true;
        l.kitoltes.datum_is = true;
        add(std::move(l));
    }

    add(alap("kulonadoig", "KULONADOIG",
             [](const shell::Globals& g) {
                 return "IGAZOLÁS a " + g.kev + ". adóévben levont különadó-előleg összegéről";
             },
             "kulonadoig", kulonadoig));

    // The annual data sheets.
    for (const EvesAdatlap& ev : eves_adatlapok()) add(adatlap_leiras(ev));
    return m;
}

const IgazolasLeirasok& osszes() {
    static const auto m = leirasok();
    return m;
}

}  // namespace

const IgazolasLeiras* urlap(std::string_view nev) { return leirasa(osszes(), nev); }

const std::vector<std::string>& urlap_nevek() {
    static const std::vector<std::string> v = {"2014tbig", "2013tbig", "2012tbig", "2010tbig", "2009tbig", "2008tbig",
                                               "2007tbig", "2005tbig", "2005alap", "2005birv", "2005emma", "2010igaz",
                                               "2005igaz", "2005mnig", "munkig2",  "munigve",  "oepb1",    "oepb2",
                                               "kulonadoig", "adatlap06", "adatlap10", "adatlap12", "adatlap13",
                                               "adatlap14"};
    return v;
}

}  // namespace vexo::taxforms
