#!/usr/bin/env python3
"""Writes the fixture exports of an invoicing program, KSZAMLAK.DBF, with Debian's
python3-dbf, so that the automatic posting is tested on files a writer we did not write made.

  kszamlak.py FOLDER uj        every field of the export, code page 1250
  kszamlak.py FOLDER regi      an older export: no lines 3 and 4
  kszamlak.py FOLDER jelnelkul the export without a code-page mark (byte 29 zero)
  kszamlak.py FOLDER tort      every field, the net of line 1 with fillérs (K-2: 500.50)
  kszamlak.py FOLDER szoveges  every field, the net of line 1 as text (K-2: "otszaz")
"""
import datetime
import os
import sys

import dbf

UJ = ("konyvelhet L; kelt D; datum D; fizhat D; bizszam C(15); partkod N(8,0); cegnev C(25); "
      "irszam C(6); varos C(30); cim C(50); szoveg C(25); fizmod N(1,0); penzkod C(1); "
      "afakod1 N(2,0); netto1 N(10,0); afa1 N(10,0); afakod2 N(2,0); netto2 N(10,0); afa2 N(10,0); "
      "afakod3 N(2,0); netto3 N(10,0); afa3 N(10,0); afakod4 N(2,0); netto4 N(10,0); afa4 N(10,0); "
      "kiegy L; kiegybiz C(15); kiegydat D; egyeb C(10)")
REGI = ("kelt D; datum D; fizhat D; bizszam C(15); partkod N(8,0); cegnev C(25); szoveg C(25); "
        "fizmod N(1,0); penzkod C(1); afakod1 N(2,0); netto1 N(10,0); afa1 N(10,0); "
        "afakod2 N(2,0); netto2 N(10,0); afa2 N(10,0)")

D = datetime.date
# bizszam, datum, cegnev, szoveg, penzkod, lines (afakod, netto, afa) x4, deleted
ROWS = [
    ("K-1", D(2014, 3, 5), "Árvíztűrő Kft.", "Áruszállítás ő ű", "P", [(11, 10000, 2700), (3, 1000, 50), (11, 200, 54), (0, 0, 0)], False),
    ("K-2", D(2014, 3, 1), "Béta Bt.", "Javítás", "Z", [(11, 500, 135), (11, 0, 40), (0, 0, 0), (0, 0, 0)], False),
    ("K-3", D(2013, 12, 30), "Gamma", "Tavalyi", "P", [(11, 100, 27), (0, 0, 0), (0, 0, 0), (4, 300, 0)], False),
    ("K-4", D(2014, 3, 10), "Törölt", "Törölt", "P", [(11, 100, 27), (0, 0, 0), (0, 0, 0), (0, 0, 0)], True),
    ("K-5", D(2014, 3, 7), "Delta", "Kimarad", "B", [(11, 1000, 270), (0, 0, 0), (0, 0, 0), (0, 0, 0)], False),
]


def write(folder, kind):
    spec = REGI if kind == "regi" else UJ
    if kind == "tort":
        spec = spec.replace("netto1 N(10,0)", "netto1 N(10,2)")
    if kind == "szoveges":
        spec = spec.replace("netto1 N(10,0)", "netto1 C(10)")
    path = os.path.join(folder, "KSZAMLAK.DBF")
    table = dbf.Table(path, spec, dbf_type="db3", codepage="cp1250")
    table.open(mode=dbf.READ_WRITE)
    names = set(table.field_names)
    for biz, datum, cegnev, szoveg, penzkod, lines, deleted in ROWS:
        rec = {"kelt": datum, "datum": datum, "fizhat": datum + datetime.timedelta(days=8), "bizszam": biz,
               "partkod": 7, "cegnev": cegnev, "szoveg": szoveg, "fizmod": 1, "penzkod": penzkod,
               "konyvelhet": False, "kiegy": True, "kiegybiz": "X", "kiegydat": datum, "egyeb": "más",
               "irszam": "1111", "varos": "Budapest", "cim": "Fő utca 1."}
        for i, (kod, netto, afa) in enumerate(lines, 1):
            rec["afakod%d" % i], rec["netto%d" % i], rec["afa%d" % i] = kod, netto, afa
        if kind == "tort":
            rec["netto1"] = 500.50 if biz == "K-2" else float(rec["netto1"])
        if kind == "szoveges":
            rec["netto1"] = "otszaz" if biz == "K-2" else str(rec["netto1"])
        table.append({k: v for k, v in rec.items() if k in names})
        if deleted:
            dbf.delete(table[-1])
    table.close()
    if kind == "jelnelkul":
        with open(path, "r+b") as f:
            f.seek(29)
            f.write(b"\0")


if __name__ == "__main__":
    write(sys.argv[1], sys.argv[2])
