<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
<context>
    <name>pelmar-words</name>
    <message>
        <source>The sheet of a workbook (.xlsx, .ods) to read, by name or by number from 1. Default: the first.</source>
        <translation>読むブック (.xlsx, .ods) のシート。名前か、1 から数えた番号で指定します。指定しなければ最初のシート。</translation>
    </message>
    <message>
        <source>an Excel 97-2003 workbook (.xls) or a workbook locked with a password, which pelmar-words cannot read; open it in Excel and save it as "CSV UTF-8" (or as an Excel workbook, .xlsx, without a password)</source>
        <translation>古い形式の Excel ブック (.xls) か、パスワード付きのブックなので読めません。Excel で開き、『CSV UTF-8』として保存してください (パスワードなしの Excel ブック .xlsx でも読めます)</translation>
    </message>
    <message>
        <source>an Excel binary workbook (.xlsb), which pelmar-words cannot read; open it in Excel and save it as "CSV UTF-8" (or as an Excel workbook, .xlsx)</source>
        <translation>Excel バイナリ ブック (.xlsb) なので読めません。Excel で開き、『CSV UTF-8』として保存してください (Excel ブック .xlsx でも読めます)</translation>
    </message>
    <message>
        <source>a Numbers spreadsheet, which pelmar-words cannot read; in Numbers choose File &gt; Export To &gt; CSV (or Excel) and use that file</source>
        <translation>Numbers の書類なので読めません。Numbers の「ファイル」→「書き出す」で CSV (または Excel) を選び、書き出したファイルを使ってください</translation>
    </message>
    <message>
        <source>an Anki deck package (.apkg), which pelmar-words cannot read; in Anki export the deck as "Notes in Plain Text" and use that file</source>
        <translation>Anki のデッキ パッケージ (.apkg) なので読めません。Anki でデッキをプレーンテキストのノートとして書き出し、そのファイルを使ってください</translation>
    </message>
    <message>
        <source>a zip archive, not a word list; unpack it and use the word list inside</source>
        <translation>ZIP 圧縮ファイルで、単語リストではありません。展開して、中の単語リストを使ってください</translation>
    </message>
    <message>
        <source>a workbook, a word list rather than a question file; "pelmar-words make %1 -o NEW.dat" makes a question file of it</source>
        <translation>ブック (単語リスト) で、問題ファイルではありません。「pelmar-words make %1 -o NEW.dat」で問題ファイルを作れます</translation>
    </message>
    <message>
        <source>the sheet "%1" of an Excel workbook</source>
        <translation>Excel ブックのシート「%1」</translation>
    </message>
    <message>
        <source>the sheet "%1" of an OpenDocument spreadsheet</source>
        <translation>OpenDocument スプレッドシートのシート「%1」</translation>
    </message>
    <message>
        <source> (row %1 left out: a heading across merged cells)</source>
        <translation> (%1 行目は結合したセルの見出しなので除きました)</translation>
    </message>
    <message>
        <source>%1: the file looks like a workbook, but its archive is damaged and cannot be opened; open it in the spreadsheet program and save it again</source>
        <translation>%1: ブックのようですが、ファイルが壊れていて開けません。表計算ソフトで開いて保存し直してください</translation>
    </message>
    <message>
        <source>%1: the workbook has no part "%2" or it cannot be unpacked; open it in the spreadsheet program and save it again</source>
        <translation>%1: ブックの中に「%2」がないか、取り出せません。表計算ソフトで開いて保存し直してください</translation>
    </message>
    <message>
        <source>%1: the workbook is damaged (%2 in "%3", line %4); open it in the spreadsheet program and save it again</source>
        <translation>%1: ブックが壊れています (「%3」の %4 行目: %2)。表計算ソフトで開いて保存し直してください</translation>
    </message>
    <message>
        <source>%1: the workbook unpacks to more than %2 MiB; pelmar-words reads at most %2 MiB</source>
        <translation>%1: ブックの中身が %2 MiB を超えます。pelmar-words が読めるのは %2 MiB までです</translation>
    </message>
    <message>
        <source>%1: the workbook has no sheet</source>
        <translation>%1: ブックにシートがありません</translation>
    </message>
    <message>
        <source>%1: --sheet %2: the workbook has no such sheet; its sheets are %3</source>
        <translation>%1: --sheet %2: そのシートはありません。このブックのシート: %3</translation>
    </message>
    <message>
        <source>%1: cell %2 names text the workbook does not hold; open it in the spreadsheet program and save it again</source>
        <translation>%1: セル %2 の文字列がブックの中に見つかりません。表計算ソフトで開いて保存し直してください</translation>
    </message>
    <message>
        <source>report what the quiz will make of question files</source>
        <translation>問題ファイルをクイズがどう読むかを調べる</translation>
    </message>
    <message>
        <source>Reads each question file as the quiz loads it and reports its title, font size, seconds per
question and pairs, with warnings (empty sides, an unpaired last line, bytes that are not
Shift-JIS, a meaning twice among four neighbouring pairs) and errors (fewer than four pairs,
not a question file, a file saved as UTF-8 or UTF-16). A summary with each kind's count comes
first, then ten examples of each kind (--all: every one). Exit status 0 when clean, 1 with
warnings, 2 with errors.</source>
        <translation>問題ファイルをクイズと同じように読み、題名・文字の大きさ・1 問の秒数・問題の数を表示します。
警告 (空の行、相手のない最後の行、Shift-JIS でない文字、近くの 4 問に同じ意味が 2 回) と
エラー (問題が 4 組未満、問題ファイルでない、UTF-8 や UTF-16 で保存されている) も表示します。
初めに種類ごとの件数、続いて種類ごとに 10 件の例 (--all ですべて) を表示します。
終了コードは、問題なしで 0、警告があれば 1、エラーがあれば 2 です。</translation>
    </message>
    <message>
        <source>build a question file from CSV/TSV, workbooks, KVTML or question files</source>
        <translation>CSV/TSV、ブック、KVTML、問題ファイルから問題ファイルを作る</translation>
    </message>
    <message>
        <source>Builds a question file (Shift-JIS, CR LF) from CSV or TSV files (Excel, LibreOffice, Anki and
Quizlet exports), Excel and OpenDocument workbooks (.xlsx, .ods: the first sheet, or --sheet),
KVTML 2.0 files and question files, in the order given. Text is read as its
byte order mark says, else as UTF-8, else as Shift-JIS; a line says which. Characters written
where Windows writes a look-alike (wave dash, minus sign, ...) become that look-alike. A
character Shift-JIS cannot hold and an empty side are listed with file, line and column, and
nothing is written.</source>
        <translation>問題ファイル (Shift-JIS、改行 CR LF) を、指定した順に次のファイルから作ります: CSV・TSV ファイル
(Excel、LibreOffice、Anki、Quizlet で書き出したもの)、Excel と OpenDocument のブック
(.xlsx、.ods: 最初のシートか --sheet で指定したシート)、KVTML 2.0 ファイル、問題ファイル。
文字コードは自動で判定し (UTF-8 か Shift-JIS か)、どう読んだかを 1 行で表示します。
波ダッシュやマイナス記号などは Windows と同じ形の文字にします。Shift-JIS で書けない文字や
空の欄があれば、ファイル・行・列を示して一覧にし、何も書き込みません。</translation>
    </message>
    <message>
        <source>a question file of the pairs a learner missed</source>
        <translation>生徒が間違えた問題で問題ファイルを作る</translation>
    </message>
    <message>
        <source>Builds a question file of the pairs missed in record files (wrong, timed out, skipped), most
often missed first, each once. With --from the pairs and the header come from that question
file, and fewer than four missed pairs are filled up with its other pairs, the least recently
asked first; without it the side holding Japanese becomes the meaning.</source>
        <translation>記録ファイルの中で間違えた問題 (不正解、時間切れ、パス) で問題ファイルを作ります。
間違えた回数の多い順に、1 問 1 回ずつ並べます。--from を付けると、問題と見出しはその
問題ファイルから取り、間違えた問題が 4 組未満なら、その問題ファイルのほかの問題で
(最近出ていないものから) 補います。付けなければ、日本語の側を意味として使います。</translation>
    </message>
    <message>
        <source>a question file of the pairs due today by a learner's records</source>
        <translation>生徒の記録から今日復習する問題で問題ファイルを作る</translation>
    </message>
    <message>
        <source>Builds a question file of the pairs due on a day (today unless --today) by a learner's record
files, or the *.rec and *.txt files of a folder. Each judged line is dated by the summary line
(書込み) after it, or by the record's modification date when none follows. Each pair's answers
are replayed in time order through six boxes: a pair enters box 1 when first seen, a right
answer (○) moves it up one box, a wrong one (×), a time-out (△) or a skip (&gt;&gt;) sends it back to
box 1. A pair in box 1, 2, 3, 4, 5, 6 falls due 1, 2, 4, 7, 15, 30 days after its last answer.
A record without a single ○ was saved without 全問記録 and holds only misses: a pair that is
due and not missed at one of its later stamped sittings is taken as answered right there.
The pairs due are written most overdue first, then lowest box first. With --from the pairs
and the header come from that question file, and fewer than four are filled up with the pairs
next due, then with pairs not yet seen; without it the side holding Japanese becomes the
meaning. --explain shows each pair's box, last answer and due day. Lines that are not judged
lines, and answers of other learners, are left out; --name picks the learner when the
records name several.</source>
        <translation>生徒の記録ファイル (またはフォルダーの中の *.rec と *.txt) から、ある日 (--today で指定
しなければ今日) に復習する問題で問題ファイルを作ります。答えの行の日付は、その後の
書込みの行の日付、なければ記録ファイルの更新日です。答えは時間順に 6 つの箱で数えます:
初めて出た問題は箱 1 に入り、正解 (○) で 1 つ上の箱へ、不正解 (×)・時間切れ (△)・
パス (&gt;&gt;) で箱 1 に戻ります。箱 1、2、3、4、5、6 の問題は、最後に答えてから 1、2、4、7、
15、30 日後に復習します。○ が 1 つもない記録は全問記録なしで保存されたもので、間違いだけが
入っています。復習の日が来ていて、後の書込みのときに間違えていない問題は、そこで正解した
ものとみなします。復習する問題は、遅れの大きい順、次に箱の小さい順に並べます。--from を
付けると、問題と見出しはその問題ファイルから取り、4 組未満なら次に復習する問題、まだ
出ていない問題の順で補います。付けなければ、日本語の側を意味として使います。--explain で
問題ごとの箱、最後の答え、復習の日を表示します。答えの行でない行と、ほかの生徒の答えは
除きます。記録に何人も名前があるときは --name で生徒を選びます。</translation>
    </message>
    <message>
        <source>the summary lines of record files as a table and a chart</source>
        <translation>記録ファイルの成績の行を表とグラフにする</translation>
    </message>
    <message>
        <source>Lists the summary lines written with 書込み (date, name, percent, questions, title) in date
order and, with -o, draws the percent over the dates, one line per test title.</source>
        <translation>書込みで記録した成績の行 (日付、名前、正答率、問題数、題名) を日付順に表示します。
-o を付けると、正答率の移り変わりをテストの題名ごとに 1 本の線でグラフにします。</translation>
    </message>
    <message>
        <source>a class's records as a report page, a spreadsheet table or one retry file</source>
        <translation>クラスの記録を成績ページ、表計算用の表、復習用の問題ファイルにまとめる</translation>
    </message>
    <message>
        <source>Reads the record files of a class (or every .rec and .txt file of a folder). Each learner is
the name stamped with 書込み, or the record file's name when none was typed. With -o REPORT.html
writes one page with no outside resources: the learner by test table (latest and best percent,
rounds), each learner's rounds over the dates, the 20 words the class misses most with who
missed them, and the dates covered; --csv writes the table for a spreadsheet (UTF-8 with a byte
order mark). With -o CLASS.dat writes one retry file of every pair the class missed.</source>
        <translation>クラスの記録ファイル (またはフォルダーの中のすべての .rec と .txt) を読みます。生徒は
書込みで記録した名前、名前がなければ記録ファイルの名前で分けます。-o REPORT.html で、
ほかのファイルを使わない 1 枚のページを書きます: 生徒ごと・テストごとの表 (最新と最高の
正答率、回数)、生徒ごとの成績の移り変わり、クラスでよく間違える 20 語と間違えた生徒、
記録の期間。--csv で同じ表を表計算ソフト用 (Excel で開ける UTF-8) に書きます。
-o CLASS.dat で、クラスが間違えたすべての問題の復習用問題ファイルを書きます。</translation>
    </message>
    <message>
        <source>pelmar-words: the teacher's companion to PelmarTEST.

Usage: pelmar-words COMMAND [options] FILE...

Commands:
</source>
        <translation>pelmar-words: PelmarTEST の先生用ツール

使い方: pelmar-words コマンド [オプション] ファイル...

コマンド:
</translation>
    </message>
    <message>
        <source>
Examples:
</source>
        <translation>
例:
</translation>
    </message>
    <message>
        <source>
"pelmar-words COMMAND --help" describes each command.
</source>
        <translation>
各コマンドの説明は「pelmar-words コマンド --help」で表示します。
</translation>
    </message>
    <message>
        <source>Usage: pelmar-words %1 [options] %2

%3

Options:
</source>
        <translation>使い方: pelmar-words %1 [オプション] %2

%3

オプション:
</translation>
    </message>
    <message>
        <source>
Example:
  %1
</source>
        <translation>
例:
  %1
</translation>
    </message>
    <message>
        <source>pelmar-words: unknown command "%1"</source>
        <translation>pelmar-words: 「%1」というコマンドはありません</translation>
    </message>
    <message>
        <source>Show this help.</source>
        <translation>この説明を表示します。</translation>
    </message>
    <message>
        <source>"pelmar-words %1 --help" lists the options</source>
        <translation>オプションの一覧は「pelmar-words %1 --help」で表示します</translation>
    </message>
    <message>
        <source>a file cannot be opened for reading</source>
        <translation>読めないファイルがあります</translation>
    </message>
    <message>
        <source>%1 cannot be written (%2); nothing was changed</source>
        <translation>%1 に書き込めません (%2)。何も変更していません</translation>
    </message>
    <message>
        <source>%1 cannot be written; nothing was changed</source>
        <translation>%1 に書き込めません。何も変更していません</translation>
    </message>
    <message>
        <source>%1: %2 missed question of another test left out (line %3%4)</source>
        <translation>%1: ほかのテストの間違い %2 問を除きました (%3%4 行目)</translation>
    </message>
    <message>
        <source>%1: %2 missed questions of another test left out (lines %3%4)</source>
        <translation>%1: ほかのテストの間違い %2 問を除きました (%3%4 行目)</translation>
    </message>
    <message>
        <source>The question file the records were played from.</source>
        <translation>記録を取ったときの問題ファイル。</translation>
    </message>
    <message>
        <source>name at least one record file</source>
        <translation>記録ファイルを 1 つ以上指定してください</translation>
    </message>
    <message>
        <source>%1: not a question file (fewer than the four header lines)</source>
        <translation>%1: 問題ファイルではありません (初めの 4 行の見出しがありません)</translation>
    </message>
    <message>
        <source>pairs missed in %1</source>
        <translation>%1 で間違えた問題</translation>
    </message>
    <message>
        <source>nothing written: %1 missed pair, and the quiz needs at least four to ask a question</source>
        <translation>何も書き込んでいません: 間違えた問題は %1 組で、クイズには 4 組以上必要です</translation>
    </message>
    <message>
        <source>nothing written: %1 missed pairs, and the quiz needs at least four to ask a question</source>
        <translation>何も書き込んでいません: 間違えた問題は %1 組で、クイズには 4 組以上必要です</translation>
    </message>
    <message>
        <source>; add --from with the question file played to fill up with its other pairs</source>
        <translation>。--from で元の問題ファイルを指定すると、ほかの問題で補います</translation>
    </message>
    <message>
        <source>%1 missed pair</source>
        <translation>間違えた問題 %1 組</translation>
    </message>
    <message>
        <source>%1 missed pairs</source>
        <translation>間違えた問題 %1 組</translation>
    </message>
    <message>
        <source>, filled up to four with %1 other pair of %2, the least recently asked first</source>
        <translation>に、%2 のほかの問題 %1 組を加えて 4 組にしました (最近出ていないものから)</translation>
    </message>
    <message>
        <source>, filled up to four with %1 other pairs of %2, the least recently asked first</source>
        <translation>に、%2 のほかの問題 %1 組を加えて 4 組にしました (最近出ていないものから)</translation>
    </message>
    <message>
        <source>Print the reports as JSON.</source>
        <translation>結果を JSON で表示します。</translation>
    </message>
    <message>
        <source>List every warning and error, not the first ten of each kind.</source>
        <translation>警告とエラーを、種類ごとに初めの 10 件だけでなくすべて表示します。</translation>
    </message>
    <message>
        <source>name at least one question file</source>
        <translation>問題ファイルを 1 つ以上指定してください</translation>
    </message>
    <message>
        <source>%1: no identifier "%2"; the file has %3</source>
        <translation>%1: 「%2」という言語はありません。このファイルにあるのは %3 です</translation>
    </message>
    <message>
        <source>KVTML files need no DTD</source>
        <translation>KVTML ファイルに DTD は要りません</translation>
    </message>
    <message>
        <source>not a KVTML 2.0 file</source>
        <translation>KVTML 2.0 のファイルではありません</translation>
    </message>
    <message>
        <source>%1 character written as its Shift-JIS look-alike: %2</source>
        <translation>%1 文字を Shift-JIS の似た文字にしました: %2</translation>
    </message>
    <message>
        <source>%1 characters written as their Shift-JIS look-alikes: %2</source>
        <translation>%1 文字を Shift-JIS の似た文字にしました: %2</translation>
    </message>
</context>
</TS>
