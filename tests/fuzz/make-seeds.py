#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into corpus/<target>/: a few small, valid inputs of
each format, from which the fuzzer mutates. Run it after changing a format; its output is committed.
Usage: tests/fuzz/make-seeds.py"""
import os
import sqlite3
import struct
import tempfile
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")


def write(target, name, data):
    folder = os.path.join(ROOT, target)
    os.makedirs(folder, exist_ok=True)
    if isinstance(data, str):
        data = data.encode("utf-8")
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def gbk(text):
    return text.encode("gbk")


# --- pack: the first byte picks wide (odd) or narrow names; one folder holding one entry.
def pack(wide):
    enc = (lambda s: s.encode("utf-16-le")) if wide else (lambda s: s.encode("ascii"))
    name = "Image/Normal/a.png"
    block = struct.pack("<i", len(name)) + enc(name) + struct.pack("<i", 4) + b"DATA" + struct.pack("<i", 999999)
    folder = enc("Image/Normal").ljust(200 if wide else 100, b"\0")
    index = struct.pack("<iii", 0, 0, 0) + folder
    return bytes([1 if wide else 0]) + block + index + struct.pack("<i", 1)


write("pack", "narrow", pack(False))
write("pack", "wide", pack(True))

# --- codepage: ASCII, GBK and UTF-8 text, and bytes neither decoder accepts.
write("codepage", "ascii", b"plain text 123")
write("codepage", "gbk", gbk("中文 淺癨 农历"))
write("codepage", "utf8", "中文 淺癨 农历 😀")
write("codepage", "invalid", b"\x81\x22\xa1\x5c\xff\xfe\xc0\x80\xed\xa0\x80")

# --- ini: UTF-8, GBK, UTF-16 with its mark, LF line ends, odd lines.
INI = "[Main]\r\nName = 值\r\nCount=42\r\nQuoted=\"  spaced  \"\r\n; comment\r\n\r\n[Other]\r\nKey=\r\nnoequals\r\n"
write("ini", "utf8.ini", INI)
write("ini", "gbk.ini", gbk(INI))
write("ini", "utf16.ini", b"\xff\xfe" + INI.encode("utf-16-le"))
write("ini", "lf.ini", "[a]\nx=1\n[A]\nX=2\ny = -7 \n")
write("ini", "odd.ini", b"\xef\xbb\xbf[ s p ]\r\n=novalue\r\n[unclosed\r\nk=v\r\n[]\r\nk2=\xe5\x80\xbc\r\n")


# --- registry: the store's lines, "K <hex path>" and "V <hex name> <type> <hex data>".
def hexu(text):
    return text.encode("utf-8").hex()


REG = "".join([
    "K \n",
    "V %s 1 %s\n" % (hexu("Root"), hexu("r")),
    "K %s\n" % hexu("Software\\Fuzz"),
    "V %s 1 %s\n" % (hexu("Text"), hexu("值 v")),
    "V %s 4 %s\n" % (hexu("Number"), struct.pack("<I", 7).hex()),
    "V %s 3 %s\n" % (hexu("Bytes"), "00ff10"),
    "V  2 %s\n" % hexu("%HOME%"),
    "K %s\n" % hexu("Software\\Microsoft\\Windows\\CurrentVersion\\Run"),
    "V %s 1 %s\n" % (hexu("KetraSolenHelp"), hexu("/opt/app/KetraSolenHelp.exe -s")),
])
write("registry", "store", REG)
write("registry", "damaged", "K zz\nV 41 1\nK %s\nV %s 99999999999 00\nV %s 1 4\n" % (
    hexu("software\\fuzz"), hexu("Text"), hexu("Odd")))

# --- json: records as the program receives them (UTF-8).
write("json", "date", '{"year":2024,"month":2,"day":10,"hour":8,"minute":30,"isRunYue":false}')
write("json", "date-strings", '{"year":"1999x","month":"12","day":null,"isRunYue":1}')
write("json", "chart", '{"vecZhu":[{"sGan":"甲","sZhi":"子","vecsCangGan":["癸"],"sGanShishen":"比肩",'
      '"vecsCGShiShen":["正印"],"sWangShuai":"旺","sNaYin":"海中金"},null],"sShengXiao":"鼠",'
      '"vecsSxXiangHe":["牛"],"vecsWwx":["金","木"],"iBronYear":1984,"iBronMonth":1,"iBronDay":2,'
      '"iBronHour":3,"sSex":"男","sName":"淺\\\\癨\\"","sCharA":"a\\u4e2db","sCharB":"\\ud83d\\ude00"}')
write("json", "list", '[{"year":1},{"year":-2147483648,"month":2147483647},[],{},"text",1.5e300]')
write("json", "awkward", '{"sName":"\\u0000cut","sText":"\\t\\n\\r\\b\\f\\/","iValue":1e10,"bFlag":"true"}')
write("json", "gbk-text", gbk('淺a\\癨"中'))
# Pairs of a lead and a trail byte that the GBK decoder rejects (user-defined areas), before a
# quote and before a backslash: their quoted form once failed to read back.
write("json", "rejected-pair-quote", b"\xac\xb0\"")
write("json", "rejected-pair-backslash", b"\x9e\x57\xfe\x5c\xc7\x22\xd0")

# --- date: date records as they arrive, on both sides of the calendar tables' limits.
write("date", "today", '{"year":2024,"month":2,"day":10,"hour":23,"minute":59}')
write("date", "leap-month", '{"year":2020,"month":4,"day":8,"isRunYue":true}')
write("date", "ancient", '{"year":-849,"month":1,"day":1,"hour":"7"}')
write("date", "reform", '{"year":1582,"month":10,"day":4}')
write("date", "last", '{"year":2199,"month":12,"day":31}')

# --- http: the first byte picks the request (0: GBK reply unescaped, 1: UTF-8 reply, 2: only the
# unescaping); the rest is the whole reply.
write("http", "ok-gbk", b"\x00HTTP/1.1 200 OK\r\nContent-Length: 25\r\n\r\n" + b'{"a":"\\u4e2d\\/\\n",' + gbk("值") + b"}")
write("http", "ok-utf8", b"\x01HTTP/1.1 200 OK\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: 6\r\n\r\n"
      + "中文".encode("utf-8"))
write("http", "chunked", b"\x00HTTP/1.1 404 Not Found\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n")
write("http", "no-status", b"\x01<html>no status line</html>")
write("http", "cut", b"\x00HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nshort")
write("http", "escapes", b"\x02" + b'a\\u4e2d\\xff\\"b\\\\c\\ud83d\\ude00\\u0000\\q')

# --- credential: the first byte picks the use (0: cipher text to decrypt, 1: record round trip,
# 2: planted plain text); the rest is the text or the record.
write("credential", "hex-text", b"\x00" + b"0123456789ABCDEFabcdef" * 12)
write("credential", "not-hex", b"\x00zz-not hex")
write("credential", "record", b"\x01" + b"guest\x00\x00\x00user" + bytes(range(80)))
write("credential", "planted-short", b"\x02short record")


# --- picture: tiny files of each format the decoder takes.
def png(width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    raw = b"".join(b"\x00" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def bmp(width, height):
    stride = (width * 3 + 3) & ~3
    rows = b"".join(b"".join(bytes([x * 80, y * 80, 200]) for x in range(width)).ljust(stride, b"\0")
                    for y in range(height))
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    return b"BM" + struct.pack("<IHHI", 14 + len(header) + len(rows), 0, 0, 14 + len(header)) + header + rows


def gif(width=1, height=1):
    # A 1x1 image on a screen of width x height, a two-colour table, one LZW-coded pixel.
    return (b"GIF89a" + struct.pack("<HHBBB", width, height, 0x80, 0, 0) + b"\xff\x00\x00\x00\x00\xff"
            + b"\x2c" + struct.pack("<HHHHB", 0, 0, 1, 1, 0) + b"\x02\x02\x44\x01\x00" + b"\x3b")


def jpeg():
    # 8x8 grey baseline JPEG of one flat block: each Huffman table holds one code ("0"), the DC
    # difference is 0 and the block ends at once.
    def segment(marker, body):
        return b"\xff" + bytes([marker]) + struct.pack(">H", len(body) + 2) + body
    dqt = segment(0xDB, b"\x00" + bytes([1] * 64))
    sof = segment(0xC0, b"\x08" + struct.pack(">HH", 8, 8) + b"\x01" + b"\x01\x11\x00")
    dht_dc = segment(0xC4, b"\x00" + bytes([1] + [0] * 15) + b"\x00")
    dht_ac = segment(0xC4, b"\x10" + bytes([1] + [0] * 15) + b"\x00")
    sos = segment(0xDA, b"\x01\x01\x00\x00\x3f\x00")
    return b"\xff\xd8" + dqt + sof + dht_dc + dht_ac + sos + b"\x3f" + b"\xff\xd9"


write("picture", "rgba.png", png(2, 2, [b"\xff\x00\x00\xff\x00\xff\x00\x80", b"\x00\x00\xff\x00\xff\xff\xff\xff"]))
write("picture", "rgb.bmp", bmp(3, 2))
write("picture", "one.gif", gif())
# A screen of 691 million pixels, far over the picture budget: refused before a pixel store is made.
write("picture", "huge-screen.gif", gif(26369, 26217))
# BMPs whose info header size or pixel data offset claims 4 GB: the BMP loader would first grow its
# buffer to that size.
write("picture", "bmp-header-past-end.bmp", b"BM" + struct.pack("<IHHII", 26, 0, 0, 54, 0xFF001101) + bytes(8))
write("picture", "bmp-pixels-past-end.bmp", b"BM" + struct.pack("<IHHIIiiHH", 58, 0, 0, 0xB5382D46, 40, 1, 1, 1, 24)
      + bytes(28))
write("picture", "grey.jpg", jpeg())


# --- database: small SQLite files (512-byte pages) with the people database's first tables.
def database(name, statements):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "seed.db")
        db = sqlite3.connect(path)
        db.execute("PRAGMA page_size=512")
        for statement in statements:
            db.execute(statement)
        db.commit()
        db.execute("VACUUM")
        db.close()
        with open(path, "rb") as f:
            write("database", name, f.read())


database("people.db", [
    "CREATE TABLE CLIENT_CONFIG (iClientDbVersion INTEGER, iPepListVersion INTEGER)",
    "INSERT INTO CLIENT_CONFIG VALUES (1, 0)",
    "CREATE TABLE PEOPLE_LIST (dGuid TEXT, sPersonName TEXT, iYear INTEGER, iMonth INTEGER, iDay INTEGER, "
    "bIsHost INTEGER, AutoCode INTEGER PRIMARY KEY AUTOINCREMENT, iGroupId INTEGER)",
    "INSERT INTO PEOPLE_LIST (dGuid, sPersonName, iYear, iMonth, iDay, bIsHost, iGroupId) "
    "VALUES ('{0}', '张三', 1984, 2, 3, 1, 0)",
])
database("odd-names.db", [
    "CREATE TABLE \"we\"\"ird\" (a, b BLOB)",
    "INSERT INTO \"we\"\"ird\" VALUES (x'00ff', 1.5)",
    "CREATE INDEX i ON \"we\"\"ird\"(a)",
])

# --- replies: the first byte picks the reader (0 current weather, 1 forecast, 2 SOAP answer,
# 3 location text, 4 server reply JSON, 5 location script); the rest is the reply. The deep ones,
# 2 KB of nested lists, once ended the program.
write("replies", "current.json", b"\x00" + gbk('{"weatherinfo":{"temp":"21","SD":"65%","WD":"东南风","WS":"2级"}}'))
write("replies", "forecast-evening.json", b"\x01" + gbk(
    '{"weatherinfo":{"date_y":"2026年12月17日","temp1":"10℃~20℃","temp2":"11℃~21℃","weather1":"晴",'
    '"wind1":"微风","img_title1":"晴","img_title2":"多云","img_title3":"多云"}}'))
write("replies", "soap.xml", b"\x02" + (
    '<?xml version="1.0"?><soap:Envelope xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/"><soap:Body>'
    '<getCountryCityByIpResponse><getCountryCityByIpResult><string>1.2.3.4</string>'
    '<string>广东省深圳市 电信&amp;</string></getCountryCityByIpResult></getCountryCityByIpResponse>'
    '</soap:Body></soap:Envelope>').encode("utf-8"))
write("replies", "location.txt", b"\x03" + gbk("内蒙古呼和浩特市 您的IP地址是：[1.2.3.4]"))
write("replies", "server.json", b"\x04" + b'{"sid":"S1","uid":123,"list":[{"a":"\\u5f20\\u4e09"}]}')
write("replies", "script.js", b"\x05" + gbk('var r = showLocation(1, "CN", "广东省", "深圳市", "电信");'))
DEEP_LIST = b"[" * 1025 + b"]" * 1025
write("replies", "deep-current.json", b"\x00" + DEEP_LIST)
write("replies", "deep-forecast.json", b"\x01" + b'{"weatherinfo":' + DEEP_LIST + b"}")
write("replies", "deep-script.js", b"\x05" + b"f(" + DEEP_LIST.replace(b"]", b")") + b");")

# --- peoplefile: a people file with the marker and two persons (one with escaped texts).
write("peoplefile", "two.txt", b"46DBC598-4970-4a94-BD82-AEE8C702E965\r\n"
      b"11111111-2222-3333-4444-555555555555 " + gbk("张三") + b"  null  1  0  000-1.png  M  %E5%8C%97%20x  E  N  "
      b"-8  116  24  39  54  0  0  1985  6  15  8  30  1985  4  27  null  null  3  0  \r\n"
      b"AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE %6Eull  null  0  0  null  null  null  null  null  -8  1,234  -1  "
      b"-1  -1  0  0  -1  -1  -1  -1  -1  -1  -1  -1  null  null  -1  0  \r\n")

# --- html: a page, then (after a 0x01 byte) a fragment for the root's content.
write("html", "page.html", '<html><head><style>.a{color:red}</style></head><body id="b">'
      '<div id="x" class="a b">黄历 &amp; <b>宜</b><br><textarea id="t">想法</textarea></div>'
      '<script>if (a < b) f();</script></body></html>\x01<table><tr><td>1</td></tr></table><p>open'.encode("utf-8"))

# --- server: the first byte picks the request (0 people list, 1 profile, 2 reminders, 3 version
# check, 4 name test, 5 suggested link, 6 feedback answers, 7 version number, 8 a JSON ticket; with
# 0x40 an astro command, the low bits its index; 0x80 answers "204 No Content"), the rest is the
# reply's body as the server writes it (UTF-8 with \u escapes).
write("server", "people.json", b"\x00" + b'[{"dGuid":"0C5E8A1F-2B3D-4E6F-8091-A2B3C4D5E6F1","sPersonName":'
      b'"\\u5f20\\u4e09","bIsHost":1,"iYear":1980,"iMonth":2,"iDay":29,"iVersion":2,"iDelFlag":0}]')
write("server", "profile.json", b"\x01" + b'[{"szUserName":"alice","iGlYear":"1980x","sTqCity":"\\u5317\\u4eac"}]')
write("server", "reminders.json", b"\x02" + b'[{"code":5,"iSubjectType":1,"szTitle":"t","dateRm":"2026-12-17",'
      b'"toToDay":3},null]')
write("server", "version.json", b"\x03" + b'[{"bUpdate":1,"lMinVer":10000,"bShowInfo":1,"iServerVer":10600,'
      b'"sInfo":"\\u65b0\\u7248"}]')
write("server", "nametest.json", b"\x04" + b'[{"sXgResult":"a","sSyResult":"b","sHyResult":"c","sJkResult":"d",'
      b'"sTdResult":"e"}]')
write("server", "link.json", b"\x05" + b'[{"stitle":"t","surl":"http://x.test/a?b=1"}]')
write("server", "answers.json", b"\x06" + b'{"code":0,"msg":"ok","data":[{"USER_NAME":"u","CONTENT":"c",'
      b'"SUBMIT_TIME":"2026-12-17T08:00:00.1","REPLY":[{"CONTENT":"r&nbsp;s","DATETIME":"2026-12-17T09:00:00"}]}]}')
write("server", "version.txt", b"\x07" + b"10600\r\n")
write("server", "ticket.json", b"\x08" + b'{"UserTabName":"T1","User":"bob","uid":5,"sysDate":"2026-12-17 8:05:00",'
      b'"sid":"S2"}')
write("server", "people-204", b"\x80")
write("server", "command-day.json", b"\x41" + b'{"sresponbuf":"{\\"sCrash\\":\\"\\\\u51b2\\",\\"sAppropriate\\":'
      b'\\"a b\\",\\"sQuit\\":\\"c\\"}","iresult":0}')
write("server", "command-days.json", b"\x43" + b'{"sresponbuf":"{\\"vecDataInfoList\\":[{\\"year\\":2012,'
      b'\\"month\\":5,\\"day\\":1,\\"isRunYue\\":false}]}"}')
write("server", "command-chars.json", b"\x40" + b'{"sresponbuf":"{\\"vecSimpleCharacter\\":[{\\"sCharacter\\":'
      b'\\"a\\",\\"iJtCount\\":3}]}"}')


# --- login: the first byte picks the reader (0 init packet reply, 1 login packet reply, 2 the JSON
# answer of "/login"); packet replies are little-endian: status at 2, init text at 8..15, cipher
# length at 16 and its hex text, then (init reply) the picture's length and bytes.
def packet_reply(status, init_text, cipher_hex, picture=None):
    head = b"\0\0" + struct.pack("<H", status) + b"\0" * 4 + init_text.ljust(8, b"\0")
    body = struct.pack("<H", len(cipher_hex)) + cipher_hex
    if picture is not None:
        body += struct.pack("<H", len(picture)) + picture
    return head + body


write("login", "init", b"\x00" + packet_reply(0, b"ABCDEFGH", b"0123456789ABCDEF", b"GIF89a"))
write("login", "login", b"\x01" + packet_reply(0, b"", b"0123456789ABCDEF0123456789ABCDEF"))
write("login", "fallback.json", b"\x02" + b'{"sid":"S1","uid":"123456"}')

# --- message: a process message as another program sends it, with its zero byte.
write("message", "command", gbk('{"strSend":"显示","strWndName":"主窗口"}') + b"\0")

# --- servertext: the first byte picks the use (0 weather text, 1 idea board text, 2 address).
write("servertext", "weather", b"\x00" + gbk("小雨转晴"))
write("servertext", "idea", b"\x01" + gbk("<b>好</b>&nbsp;2026-12-17T08:00:00.5"))
write("servertext", "address", b"\x02" + b"https://user@x.test:8080/a?b=1#c")
