#!/usr/bin/env python3
"""Writes the seed inputs of the fuzz targets into fuzz/corpus/<target>/.

Small lists as authors write them (Windows-1252 and UTF-8 with a byte-order mark, CR LF, LF and
lone CR line ends, a record over several lines, a record cut short), the same lists enciphered
for the targets that read .dom files, and settings samples for the score tables. Run it again
after changing the seeds; the fuzzer's own finds are merged in with -merge=1 (scripts/fuzz.sh).
"""

import pathlib

HERE = pathlib.Path(__file__).resolve().parent
KEY = b"ToBBeRunCHe39MXP5ku"  # the game key, see src/core/cipher.h


def rc4(data: bytes, key: bytes = KEY) -> bytes:
    s = list(range(256))
    j = 0
    for i in range(256):
        j = (j + s[i] + key[i % len(key)]) & 0xFF
        s[i], s[j] = s[j], s[i]
    i = j = 0
    out = bytearray()
    for c in data:
        i = (i + 1) & 0xFF
        j = (j + s[i]) & 0xFF
        s[i], s[j] = s[j], s[i]
        out.append(c ^ s[(s[i] + s[j]) & 0xFF])
    return bytes(out)


FIFTEEN = "".join(
    f'"Domanda numero {n}, di livello {n}?","Prima","Seconda","Terza","Quarta",{1 + n % 4},{n}\r\n'
    for n in range(1, 16)
)

LISTS = {
    "esempio_1252.txt": (
        '"Qual è la capitale della Francia?","Parigi","Lione","Marsiglia","Nizza",1,1\r\n'
        '"Chi ha scritto «I promessi sposi»?","Manzoni","Verga","Leopardi","Foscolo",1,2\r\n'
        '"Quali sono, nell\'ordine, i colori della bandiera?","Verde, bianco e rosso",'
        '"Rosso, bianco e verde","Blu, bianco e rosso","Nero, rosso e oro",1,3\r\n'
        '"Con 10 € quante monete da 50 centesimi si ottengono, all’incirca?",'
        '"10","20","5","50",2,4\r\n'
    ).encode("cp1252"),
    "esempio_utf8_bom.txt": b"\xef\xbb\xbf"
    + (
        '"Quale città è detta «la Serenissima»?","Venezia","Genova","Pisa","Amalfi",1,5\n'
        '"Quanto fa 7 × 8?","54","56","58","64",2,6\n'
        '"Chi dipinse la «Gioconda»?","Raffaello","Michelangelo","Leonardo","Tiziano",3,7\n'
    ).encode("utf-8"),
    "quindici_livelli_1252.txt": FIFTEEN.encode("cp1252"),
    "campi_su_righe.txt": (
        b'"In che anno avvenne\r\nla scoperta dell\'America?",\r\n"1492","1498",\r\n'
        b'"1500"  ,   "1510"\r\n1 , 8\r\n'
        b'Domanda senza virgolette,A,B,C,D,4,9\r\n'
        b'"Un numero tra virgolette","a","b","c","d","2",10\r\n'
        b'"Livello decimale","a","b","c","d",2,11.0\r\n'
        b'"Livello con esponente","a","b","c","d",3,1.2e1\r\n'
        b'"Testo dopo le virgolette"xyz,"a" ,"b","c","d",-1,+13\r\n'
    ),
    "righe_vuote_cr.txt": (
        b'"Fine riga solo CR","a","b","c","d",1,14\r"Seconda","a","b","c","d",2,15\r\r\n   \r\n\n'
    ),
    "tagliata.txt": (
        b'"Completa","a","b","c","d",1,1\r\n"Tagliata a meta","a","b"\r\n'
    ),
}

SCORES = {
    "punteggi.ini": (
        "[Score]\nData=12-12-2026\n"
        "[Score\\Oggi]\n1name=Mario\n1score={c9002}\n2name=Giulia\n2score={c2402}\n"
        "[Score\\Genera]\n1name=Anna Maria\n1score={c20000}\n2name=Mario\n2score={c9002}\n"
        "3name=Vuoto\n3score=0\n"
        "[Fuzz]\noggi=12-12-2026\ndomanda=7\nsecondi=30\nnome=Gi.ulia\n"
    ),
    "altro_giorno.ini": (
        "[Score]\nData=12-11-2026\n"
        "[Score\\Oggi]\n1name=Ieri\n1score={c500}\n"
        "[Score\\Genera]\n1name=Sempre\n1score={c500}\n"
        "[Fuzz]\noggi=12-12-2026\ncodice={c700}\nnome=Oggi\n"
    ),
    "codice_alterato.ini": (
        "[Score]\nData=12-12-2026\n"
        "[score\\oggi]\n1name=Furbo\n1score=123456789\n"
        "[Score/Genera]\n1name=Onesto\n1score={c300}\n"
        "[Fuzz]\ndomanda=15\nsecondi=0\n"
    ),
    "valori_strani.ini": (
        "[Score]\nData=\n"
        "[Score\\Oggi]\n1name=Un nome davvero troppo lungo\n1score={c9002}\n"
        "2name=Riga\\r\\nspezzata\n2score=1.5e3\n3name=\\xd800\n3score=abc\n"
        "10name=Ultimo\n10score=  {c2}  \n"
        "[Score\\Genera]\n1score=9.3e18\n2score=-{c2}\n"
        "[Fuzz]\ncodice=-9223372036854775808\nnome=...\n"
    ),
}


def code(score: int) -> int:
    return score * 13572461 + 81234567


def main() -> None:
    corpus = HERE / "corpus"
    for target in ("list_reader", "load_and_draw", "verifica", "scores"):
        (corpus / target).mkdir(parents=True, exist_ok=True)
    for name, plain in LISTS.items():
        (corpus / "list_reader" / name).write_bytes(plain)
        dom = name.rsplit(".", 1)[0] + ".dom"
        (corpus / "load_and_draw" / dom).write_bytes(rc4(plain))
        (corpus / "verifica" / name).write_bytes(plain)
        (corpus / "verifica" / dom).write_bytes(rc4(plain))
    # Plain texts only the tool reads: UTF-8 without a mark, and a mark before bytes that are not
    # UTF-8 (refused).
    (corpus / "verifica" / "utf8_senza_bom.txt").write_bytes(
        '"Perché il cielo è azzurro?","Per la luce","Per il mare","Per caso","Boh",1,1\n'.encode()
    )
    (corpus / "verifica" / "bom_non_utf8.txt").write_bytes(
        b'\xef\xbb\xbf"Citt\xe0","a","b","c","d",1,1\r\n'
    )
    for name, text in SCORES.items():
        filled = text
        for score in (9002, 2402, 20000, 500, 700, 300, 2):
            filled = filled.replace("{c%d}" % score, str(code(score)))
        (corpus / "scores" / name).write_bytes(filled.encode("utf-8"))


if __name__ == "__main__":
    main()
