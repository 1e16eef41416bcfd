#!/usr/bin/env python3
"""Writes the sample question files in samples/: Shift-JIS (code page 932), CR LF line ends.

A question file is: title, font size in points, a line the program does not read, seconds
per question, then each English word followed by its Japanese meaning."""

from pathlib import Path

FIRST_STEPS = [
    ("apple", "りんご"), ("dog", "犬"), ("cat", "猫"), ("book", "本"), ("water", "水"),
    ("school", "学校"), ("friend", "友だち"), ("house", "家"), ("car", "車"), ("tree", "木"),
    ("flower", "花"), ("sun", "太陽"), ("moon", "月"), ("rain", "雨"), ("milk", "牛乳"),
    ("red", "赤い"), ("big", "大きい"), ("small", "小さい"), ("eat", "食べる"), ("run", "走る"),
]

EVERYDAY = [
    # time and seasons
    ("morning", "朝"), ("evening", "夕方"), ("night", "夜"), ("today", "今日"),
    ("tomorrow", "明日"), ("yesterday", "昨日"), ("week", "週"), ("year", "年"),
    ("season", "季節"), ("spring", "春"), ("summer", "夏"), ("autumn", "秋"), ("winter", "冬"),
    ("holiday", "休日"),
    # home
    ("kitchen", "台所"), ("bedroom", "寝室"), ("window", "窓"), ("door", "ドア"),
    ("table", "テーブル"), ("chair", "いす"), ("bed", "ベッド"), ("clock", "時計"),
    ("key", "鍵"), ("umbrella", "傘"), ("bag", "かばん"), ("shoes", "靴"), ("hat", "帽子"),
    ("shirt", "シャツ"), ("coat", "コート"),
    # food
    ("breakfast", "朝食"), ("lunch", "昼食"), ("dinner", "夕食"), ("bread", "パン"),
    ("rice", "米"), ("egg", "卵"), ("fish", "魚"), ("meat", "肉"), ("vegetable", "野菜"),
    ("fruit", "果物"), ("salt", "塩"), ("sugar", "砂糖"), ("tea", "お茶"),
    ("coffee", "コーヒー"), ("juice", "ジュース"), ("plate", "皿"), ("knife", "ナイフ"),
    ("spoon", "スプーン"),
    # town
    ("money", "お金"), ("price", "値段"), ("shop", "店"), ("market", "市場"),
    ("station", "駅"), ("airport", "空港"), ("hospital", "病院"), ("library", "図書館"),
    ("bank", "銀行"), ("post office", "郵便局"), ("park", "公園"), ("street", "通り"),
    ("bridge", "橋"), ("road", "道路"), ("map", "地図"), ("ticket", "切符"),
    ("train", "電車"), ("bus", "バス"), ("bicycle", "自転車"), ("trip", "旅行"),
    # nature and weather
    ("river", "川"), ("mountain", "山"), ("sea", "海"), ("island", "島"), ("forest", "森"),
    ("sky", "空"), ("cloud", "雲"), ("snow", "雪"), ("wind", "風"), ("weather", "天気"),
    # people and work
    ("family", "家族"), ("father", "父"), ("mother", "母"), ("child", "子ども"),
    ("baby", "赤ちゃん"), ("neighbor", "隣人"), ("teacher", "先生"), ("student", "学生"),
    ("doctor", "医者"), ("job", "仕事"), ("office", "事務所"), ("meeting", "会議"),
    ("letter", "手紙"), ("newspaper", "新聞"), ("picture", "絵"), ("music", "音楽"),
    ("song", "歌"),
    # describing words
    ("hot", "暑い"), ("cold", "寒い"), ("warm", "暖かい"), ("cool", "涼しい"),
    ("near", "近い"), ("far", "遠い"), ("early", "早い"), ("late", "遅い"),
    ("easy", "簡単な"), ("difficult", "難しい"), ("new", "新しい"), ("old", "古い"),
    ("young", "若い"), ("happy", "幸せな"), ("sad", "悲しい"), ("angry", "怒った"),
    ("tired", "疲れた"), ("hungry", "空腹の"), ("busy", "忙しい"), ("quiet", "静かな"),
    ("clean", "清潔な"), ("dirty", "汚い"), ("expensive", "高価な"), ("cheap", "安い"),
    ("heavy", "重い"), ("light", "軽い"), ("strong", "強い"), ("weak", "弱い"),
    # doing words
    ("buy", "買う"), ("sell", "売る"), ("open", "開ける"), ("close", "閉める"),
    ("wash", "洗う"), ("cook", "料理する"), ("sleep", "眠る"), ("wake up", "目を覚ます"),
    ("walk", "歩く"), ("swim", "泳ぐ"), ("read", "読む"), ("write", "書く"),
    ("listen", "聞く"), ("speak", "話す"), ("remember", "覚えている"), ("forget", "忘れる"),
    ("begin", "始める"), ("finish", "終える"), ("help", "助ける"), ("wait", "待つ"),
    ("borrow", "借りる"), ("lend", "貸す"), ("answer", "答える"), ("ask", "尋ねる"),
    ("choose", "選ぶ"), ("carry", "運ぶ"), ("arrive", "到着する"), ("leave", "出発する"),
    ("laugh", "笑う"), ("cry", "泣く"), ("drink", "飲む"), ("sing", "歌う"),
    ("think", "考える"), ("understand", "理解する"),
]


def write(path, title, font_size, note, seconds, pairs):
    # Two pairs with the same word or meaning would put two right answers on the buttons.
    assert len({e for e, _ in pairs}) == len(pairs), f"{path}: an English word twice"
    assert len({j for _, j in pairs}) == len(pairs), f"{path}: a meaning twice"
    lines = [title, str(font_size), note, str(seconds)]
    for english, japanese in pairs:
        lines += [english, japanese]
    path.write_bytes("".join(line + "\r\n" for line in lines).encode("cp932"))
    print(f"{path}: {len(pairs)} pairs")


def main():
    samples = Path(__file__).resolve().parent.parent / "samples"
    samples.mkdir(exist_ok=True)
    assert len(EVERYDAY) >= 120
    write(samples / "first-steps.dat", "はじめての英単語", 16, "やさしい英単語 20 語", 15, FIRST_STEPS)
    write(samples / "everyday-words.dat", "毎日の英単語", 14, "暮らしの中でよく使う英単語", 10, EVERYDAY)


if __name__ == "__main__":
    main()
