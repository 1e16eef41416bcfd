<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
<context>
    <name>pelmar-words</name>
    <message>
        <source>an Excel 97-2003 workbook (.xls) or a workbook locked with a password, which pelmar-words cannot read; open it in Excel and save it as &quot;CSV UTF-8&quot; (or as an Excel workbook, .xlsx, without a password)</source>
        <translation>古い形式の Excel ブック (.xls) か、パスワード付きのブックなので読めません。Excel で開き、『CSV UTF-8』として保存してください (パスワードなしの Excel ブック .xlsx でも読めます)</translation>
    </message>
    <message>
        <source>an Excel binary workbook (.xlsb), which pelmar-words cannot read; open it in Excel and save it as &quot;CSV UTF-8&quot; (or as an Excel workbook, .xlsx)</source>
        <translation>Excel バイナリ ブック (.xlsb) なので読めません。Excel で開き、『CSV UTF-8』として保存してください (Excel ブック .xlsx でも読めます)</translation>
    </message>
    <message>
        <source>a Numbers spreadsheet, which pelmar-words cannot read; in Numbers choose File &gt; Export To &gt; CSV (or Excel) and use that file</source>
        <translation>Numbers の書類なので読めません。Numbers の「ファイル」→「書き出す」で CSV (または Excel) を選び、書き出したファイルを使ってください</translation>
    </message>
    <message>
        <source>an Anki deck package (.apkg), which pelmar-words cannot read; in Anki export the deck as &quot;Notes in Plain Text&quot; and use that file</source>
        <translation>Anki のデッキ パッケージ (.apkg) なので読めません。Anki でデッキをプレーンテキストのノートとして書き出し、そのファイルを使ってください</translation>
    </message>
    <message>
        <source>a zip archive, not a word list; unpack it and use the word list inside</source>
        <translation>ZIP 圧縮ファイルで、単語リストではありません。展開して、中の単語リストを使ってください</translation>
    </message>
    <message>
        <source>an OpenDocument spreadsheet locked with a password, which pelmar-words cannot read; open it in LibreOffice and save it without a password (or as &quot;CSV UTF-8&quot;)</source>
        <translation>パスワード付きの OpenDocument スプレッドシートなので読めません。LibreOffice で開き、パスワードなしで保存してください (『CSV UTF-8』として保存しても読めます)</translation>
    </message>
    <message>
        <source>a zip archive that is cut short or damaged, such as a workbook copied only in part; copy it again, or open it in the spreadsheet program and save it again</source>
        <translation>途中で切れているか壊れている ZIP 圧縮ファイルです (一部だけコピーされたブックなど)。もう一度コピーするか、表計算ソフトで開いて保存し直してください</translation>
    </message>
    <message>
        <source>%1: the workbook holds more than %L2 cells and texts; pelmar-words reads at most %L2: copy the word list to a workbook of its own, or save its sheet as &quot;CSV UTF-8&quot;</source>
        <translation>%1: ブックのセルと文字列が %L2 個を超えます。pelmar-words が読めるのは %L2 個までです。単語リストを別のブックに写すか、シートを『CSV UTF-8』として保存してください</translation>
    </message>
    <message>
        <source>%1: the workbook holds more than %L2 characters; pelmar-words reads at most %L2: copy the word list to a workbook of its own, or save its sheet as &quot;CSV UTF-8&quot;</source>
        <translation>%1: ブックの文字が %L2 字を超えます。pelmar-words が読めるのは %L2 字までです。単語リストを別のブックに写すか、シートを『CSV UTF-8』として保存してください</translation>
    </message>
    <message>
        <source>%1: cell %2 lies beyond XFD1048576, the last cell a spreadsheet has: the workbook is damaged; open it in the spreadsheet program and save it again</source>
        <translation>%1: セル %2 は表計算ソフトの最後のセル XFD1048576 より外にあります。ブックが壊れています。表計算ソフトで開いて保存し直してください</translation>
    </message>
    <message>
        <source>%1: the sheet takes more than %L2 characters as a table, its empty cells counted (row %3 reaches column %4); pelmar-words reads at most %L2: delete what stands beside or below the word list, or copy the list to a sheet of its own</source>
        <translation>%1: 空のセルも数えると、シートは表にして %L2 字を超えます (%3 行目が %4 列まで届いています)。pelmar-words が読めるのは %L2 字までです。単語リストの横や下にあるものを消すか、リストを別のシートに写してください</translation>
    </message>
    <message>
        <source>a workbook, a word list rather than a question file; &quot;pelmar-words make %1 -o NEW.dat&quot; makes a question file of it</source>
        <translation>ブック (単語リスト) で、問題ファイルではありません。「pelmar-words make %1 -o NEW.dat」で問題ファイルを作れます</translation>
    </message>
    <message>
        <source>the sheet &quot;%1&quot; of an Excel workbook</source>
        <translation>Excel ブックのシート「%1」</translation>
    </message>
    <message>
        <source>the sheet &quot;%1&quot; of an OpenDocument spreadsheet</source>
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
        <source>%1: the workbook has no part &quot;%2&quot; or it cannot be unpacked; open it in the spreadsheet program and save it again</source>
        <translation>%1: ブックの中に「%2」がないか、取り出せません。表計算ソフトで開いて保存し直してください</translation>
    </message>
    <message>
        <source>%1: the workbook is damaged (%2 in &quot;%3&quot;, line %4); open it in the spreadsheet program and save it again</source>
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
not a question file, a file saved as UTF-8 or UTF-16). A summary with each kind&apos;s count comes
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
        <source>a question file of the pairs due today by a learner&apos;s records</source>
        <translation>生徒の記録から今日復習する問題で問題ファイルを作る</translation>
    </message>
    <message>
        <source>the summary lines of record files as a table and a chart</source>
        <translation>記録ファイルの成績の行を表とグラフにする</translation>
    </message>
    <message>
        <source>a class&apos;s records as a report page, a spreadsheet table or one retry file</source>
        <translation>クラスの記録を成績ページ、表計算用の表、復習用の問題ファイルにまとめる</translation>
    </message>
    <message>
        <source>pelmar-words: the teacher&apos;s companion to PelmarTEST.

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
&quot;pelmar-words COMMAND --help&quot; describes each command.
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
        <source>pelmar-words: unknown command &quot;%1&quot;</source>
        <translation>pelmar-words: 「%1」というコマンドはありません</translation>
    </message>
    <message>
        <source>Show this help.</source>
        <translation>この説明を表示します。</translation>
    </message>
    <message>
        <source>&quot;pelmar-words %1 --help&quot; lists the options</source>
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
        <source>%1: no identifier &quot;%2&quot;; the file has %3</source>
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
    <message>
        <source>meaning</source>
        <translation>意味</translation>
    </message>
    <message>
        <source>English word</source>
        <translation>英単語</translation>
    </message>
    <message>
        <source>the %1 &quot;%2&quot; of line %3 comes again within four pairs; a question may offer it twice and only one counts as right</source>
        <translation>%3 行目と同じ%1「%2」が 4 組以内にまた出てきます。1 つの問題に同じ選択肢が 2 つ並び、正解になるのは片方だけです</translation>
    </message>
    <message>
        <source>Not a question file</source>
        <translation>問題ファイルではない</translation>
    </message>
    <message>
        <source>A word list, not a question file</source>
        <translation>単語リスト (問題ファイルではない)</translation>
    </message>
    <message>
        <source>Saved in another encoding than Shift-JIS</source>
        <translation>Shift-JIS 以外の文字コードで保存されている</translation>
    </message>
    <message>
        <source>Fewer than four pairs</source>
        <translation>問題が 4 組未満</translation>
    </message>
    <message>
        <source>Font size the program does not apply</source>
        <translation>プログラムが使わない文字の大きさ</translation>
    </message>
    <message>
        <source>Seconds per question below 5</source>
        <translation>1 問の秒数が 5 未満</translation>
    </message>
    <message>
        <source>Bytes that are not Shift-JIS text</source>
        <translation>Shift-JIS の文字でないところ</translation>
    </message>
    <message>
        <source>Empty English lines</source>
        <translation>空の英語の行</translation>
    </message>
    <message>
        <source>Empty Japanese lines</source>
        <translation>空の日本語の行</translation>
    </message>
    <message>
        <source>Last line without a partner</source>
        <translation>相手のない最後の行</translation>
    </message>
    <message>
        <source>Meanings repeated within four pairs</source>
        <translation>4 組以内にくり返す意味</translation>
    </message>
    <message>
        <source>English words repeated within four pairs</source>
        <translation>4 組以内にくり返す英単語</translation>
    </message>
    <message>
        <source>English lines that are mostly Japanese or numbers</source>
        <translation>ほとんどが日本語か数字の英語の行</translation>
    </message>
    <message>
        <source>Cannot be opened for reading</source>
        <translation>読めないファイル</translation>
    </message>
    <message>
        <source>cannot be opened for reading</source>
        <translation>開いて読むことができません</translation>
    </message>
    <message>
        <source>font size %1 is outside %2 to %3; the program keeps its fonts</source>
        <translation>文字の大きさ %1 は %2 から %3 の外です。プログラムは元の文字の大きさのままにします</translation>
    </message>
    <message>
        <source>%1 seconds per question is below %2; the program gives %3</source>
        <translation>1 問 %1 秒は %2 秒未満です。プログラムは %3 秒にします</translation>
    </message>
    <message>
        <source>this file is %1, and the quiz reads Shift-JIS; `pelmar-words make %2 -o NEW.dat` converts it</source>
        <translation>このファイルは %1 で、クイズが読めるのは Shift-JIS です。「pelmar-words make %2 -o NEW.dat」で変換できます</translation>
    </message>
    <message>
        <source>byte 0x%1 is not Shift-JIS text</source>
        <translation>0x%1 は Shift-JIS の文字ではありません</translation>
    </message>
    <message>
        <source>%1 of the %2 English lines are Japanese: the sides may be swapped; make the file again with --columns naming the English column first</source>
        <translation>英語の行 %2 行のうち %1 行が日本語です。英語と日本語が逆かもしれません。--columns で英語の列を先にして作り直してください</translation>
    </message>
    <message>
        <source>%1 of the %2 English lines are numbers: a column of numbers may have been taken as the English; make the file again with --columns naming the English and the Japanese column</source>
        <translation>英語の行 %2 行のうち %1 行が数字です。番号の列を英語として読んだかもしれません。--columns で英語と日本語の列を指定して作り直してください</translation>
    </message>
    <message>
        <source>the English line is empty</source>
        <translation>英語の行が空です</translation>
    </message>
    <message>
        <source>the Japanese line is empty</source>
        <translation>日本語の行が空です</translation>
    </message>
    <message>
        <source>the last line &quot;%1&quot; has no partner and is never asked</source>
        <translation>最後の行「%1」には相手がなく、出題されません</translation>
    </message>
    <message>
        <source>this is a word list, not a question file: `pelmar-words make %1 -o NEW.dat` makes one from it</source>
        <translation>これは単語リストで、問題ファイルではありません。「pelmar-words make %1 -o NEW.dat」で問題ファイルを作れます</translation>
    </message>
    <message>
        <source>not a question file: %1 lines, the program needs the four header lines (title, font size, a free line, seconds)</source>
        <translation>問題ファイルではありません: %1 行しかなく、初めの 4 行 (題名、文字の大きさ、空き行、秒数) が必要です</translation>
    </message>
    <message>
        <source>fewer than four pairs (%1): the program cannot ask a question</source>
        <translation>問題が 4 組未満 (%1 組) なので、出題できません</translation>
    </message>
    <message>
        <source>  title: </source>
        <translation>  題名: </translation>
    </message>
    <message>
        <source>  font size: </source>
        <translation>  文字の大きさ: </translation>
    </message>
    <message>
        <source> (applied)</source>
        <translation> (使われます)</translation>
    </message>
    <message>
        <source> (not applied)</source>
        <translation> (使われません)</translation>
    </message>
    <message>
        <source>  seconds per question: </source>
        <translation>  1 問の秒数: </translation>
    </message>
    <message>
        <source> (the file says %1, below %2)</source>
        <translation> (ファイルでは %1 で、%2 未満です)</translation>
    </message>
    <message>
        <source>  pairs: </source>
        <translation>  問題の数: </translation>
    </message>
    <message>
        <source>  warnings: %1, errors: %2</source>
        <translation>  警告: %1 件、エラー: %2 件</translation>
    </message>
    <message>
        <source>: error: </source>
        <translation>: エラー: </translation>
    </message>
    <message>
        <source>: warning: </source>
        <translation>: 警告: </translation>
    </message>
    <message>
        <source>  ... and %1 more of this kind; --all lists every one</source>
        <translation>  … ほかに同じ種類が %1 件あります。--all ですべて表示します</translation>
    </message>
    <message>
        <source>  result: clean</source>
        <translation>  結果: 問題なし</translation>
    </message>
    <message>
        <source>  result: warnings</source>
        <translation>  結果: 警告あり</translation>
    </message>
    <message>
        <source>  result: errors</source>
        <translation>  結果: エラーあり</translation>
    </message>
    <message>
        <source>%1: typed as %2; counted as one learner</source>
        <translation>%1: %2 と入力されています。1 人の生徒として数えました</translation>
    </message>
    <message>
        <source>%1 was typed in the records of %2 folders (%3); each folder counted as its own learner</source>
        <translation>%1 は %2 つのフォルダー (%3) の記録に入力されています。フォルダーごとに別の生徒として数えました</translation>
    </message>
    <message>
        <source>Results by learner and test</source>
        <translation>生徒ごと・テストごとの成績</translation>
    </message>
    <message>
        <source>Each cell: the latest percent, the best percent and the number of rounds.</source>
        <translation>各欄: 最新の正答率、最高の正答率、回数。</translation>
    </message>
    <message>
        <source>Learner</source>
        <translation>生徒</translation>
    </message>
    <message>
        <source>(no title)</source>
        <translation>(題名なし)</translation>
    </message>
    <message>
        <source>best %1, %2 round</source>
        <translation>最高 %1、%2 回</translation>
    </message>
    <message>
        <source>best %1, %2 rounds</source>
        <translation>最高 %1、%2 回</translation>
    </message>
    <message>
        <source>The %1 words the class misses most</source>
        <translation>クラスでよく間違える %1 語</translation>
    </message>
    <message>
        <source>English</source>
        <translation>英語</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>日本語</translation>
    </message>
    <message>
        <source>Misses</source>
        <translation>間違い</translation>
    </message>
    <message>
        <source>Missed by</source>
        <translation>間違えた生徒</translation>
    </message>
    <message>
        <source>Class report</source>
        <translation>クラスの成績</translation>
    </message>
    <message>
        <source>Rounds from %1 to %2: </source>
        <translation>%1 から %2 までの記録: </translation>
    </message>
    <message>
        <source>%1 learners, %2 tests, %3 record files.</source>
        <translation>生徒 %1 人、テスト %2 種類、記録ファイル %3 個。</translation>
    </message>
    <message>
        <source>Names to check</source>
        <translation>確かめてほしい名前</translation>
    </message>
    <message>
        <source>Each learner&apos;s rounds</source>
        <translation>生徒ごとの成績の移り変わり</translation>
    </message>
    <message>
        <source>%1 latest %</source>
        <translation>%1 最新 %</translation>
    </message>
    <message>
        <source>%1 best %</source>
        <translation>%1 最高 %</translation>
    </message>
    <message>
        <source>%1 rounds</source>
        <translation>%1 回数</translation>
    </message>
    <message>
        <source>nothing written: the class missed </source>
        <translation>何も書き込んでいません: クラスが間違えた問題は </translation>
    </message>
    <message>
        <source> pairs, and the quiz needs at least four to ask a question
</source>
        <translation> 組で、クイズには 4 組以上必要です
</translation>
    </message>
    <message>
        <source>pairs the class missed in %1 record files</source>
        <translation>クラスが間違えた問題 (記録ファイル %1 個から)</translation>
    </message>
    <message>
        <source>Also write the learner by test table as CSV (UTF-8).</source>
        <translation>生徒ごと・テストごとの表を CSV (UTF-8) にも書きます。</translation>
    </message>
    <message>
        <source>With -o CLASS.dat: the question file the records were played from.</source>
        <translation>-o CLASS.dat のとき: 記録を取ったときの問題ファイル。</translation>
    </message>
    <message>
        <source>--csv %1: the report is written there; choose another file</source>
        <translation>--csv %1: 成績ページと同じファイルです。別のファイルを指定してください</translation>
    </message>
    <message>
        <source>wrote %1: %2 learners, %3 tests</source>
        <translation>%1 を書きました: 生徒 %2 人、テスト %3 種類</translation>
    </message>
    <message>
        <source>, %1 to %2</source>
        <translation>、%1 から %2 まで</translation>
    </message>
    <message>
        <source>wrote %1</source>
        <translation>%1 を書きました</translation>
    </message>
    <message>
        <source>check: %1</source>
        <translation>確認: %1</translation>
    </message>
    <message>
        <source>name the record files, or the folder that holds them</source>
        <translation>記録ファイルか、記録ファイルの入ったフォルダーを指定してください</translation>
    </message>
    <message>
        <source>name the file to write with -o: REPORT.html, or CLASS.dat for a retry file</source>
        <translation>書き込むファイルを -o で指定してください: 成績ページなら REPORT.html、復習用なら CLASS.dat</translation>
    </message>
    <message>
        <source>--csv goes with -o REPORT.html, not with a retry file</source>
        <translation>--csv は -o REPORT.html といっしょに使います。復習ファイルには使えません</translation>
    </message>
    <message>
        <source>-o %1: write the report as .html, or a class retry file as .dat</source>
        <translation>-o %1: 成績ページは .html、クラスの復習ファイルは .dat にしてください</translation>
    </message>
    <message>
        <source>--from goes with -o CLASS.dat</source>
        <translation>--from は -o CLASS.dat といっしょに使います</translation>
    </message>
    <message>
        <source>no summary lines (written with 書込み) and no missed questions in </source>
        <translation>書込みの成績の行も間違えた問題もありません: </translation>
    </message>
    <message>
        <source>The file to write.</source>
        <translation>書き込むファイル。</translation>
    </message>
    <message>
        <source>Replace the -o file if it exists.</source>
        <translation>-o のファイルがあれば置き換えます。</translation>
    </message>
    <message>
        <source>The test&apos;s title (line 1).</source>
        <translation>テストの題名 (1 行目)。</translation>
    </message>
    <message>
        <source>Font size in points, 9 to 28.</source>
        <translation>文字の大きさ (ポイント、9 から 28)。</translation>
    </message>
    <message>
        <source>Seconds per question, 5 or more.</source>
        <translation>1 問の秒数 (5 以上)。</translation>
    </message>
    <message>
        <source>--title: Shift-JIS cannot hold every character of it</source>
        <translation>--title: Shift-JIS で書けない文字があります</translation>
    </message>
    <message>
        <source>%1: no record files (*.rec, *.txt) in this folder</source>
        <translation>%1: このフォルダーには記録ファイル (*.rec, *.txt) がありません</translation>
    </message>
    <message>
        <source>a symbolic link</source>
        <translation>シンボリックリンク</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>フォルダー</translation>
    </message>
    <message>
        <source>a named pipe</source>
        <translation>名前付きパイプ</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>デバイス</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>ソケット</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>普通のファイルではありません</translation>
    </message>
    <message>
        <source>a link to a file that is not there</source>
        <translation>ないファイルへのリンク</translation>
    </message>
    <message>
        <source>not found</source>
        <translation>見つかりません</translation>
    </message>
    <message>
        <source>no right to read it</source>
        <translation>読む権限がありません</translation>
    </message>
    <message>
        <source>%1: left out: %2</source>
        <translation>%1: 除きました: %2</translation>
    </message>
    <message>
        <source>%1: no record file in this folder can be read</source>
        <translation>%1: このフォルダーの記録ファイルはどれも読めません</translation>
    </message>
    <message>
        <source>--%1 %2: give a whole number from %3 to %4</source>
        <translation>--%1 %2: %3 から %4 までの整数を指定してください</translation>
    </message>
    <message>
        <source>name the file to write with -o</source>
        <translation>書き込むファイルを -o で指定してください</translation>
    </message>
    <message>
        <source>%1 is %2; -o writes only a regular file or a new name</source>
        <translation>%1 は%2です。-o で書けるのは普通のファイルか新しい名前だけです</translation>
    </message>
    <message>
        <source>%1 is an input; choose another file for -o</source>
        <translation>%1 は読み込むファイルです。-o には別のファイルを指定してください</translation>
    </message>
    <message>
        <source>%1: the folder %2 is not there; create it or write elsewhere</source>
        <translation>%1: フォルダー %2 がありません。作るか、別の場所に書いてください</translation>
    </message>
    <message>
        <source>%1: no right to write in the folder %2; write elsewhere</source>
        <translation>%1: フォルダー %2 に書く権限がありません。別の場所に書いてください</translation>
    </message>
    <message>
        <source>%1 exists; add --force to replace it</source>
        <translation>%1 はもうあります。置き換えるなら --force を付けてください</translation>
    </message>
    <message>
        <source>%1: not found</source>
        <translation>%1: 見つかりません</translation>
    </message>
    <message>
        <source>%1 cannot be opened for reading: %2</source>
        <translation>%1 を開いて読むことができません: %2</translation>
    </message>
    <message>
        <source>%1 cannot be written%2; nothing was changed</source>
        <translation>%1 に書き込めません%2。何も変更していません</translation>
    </message>
    <message>
        <source>pelmar-words reads at most %1 MiB</source>
        <translation>pelmar-words が読めるのは %1 MiB までです</translation>
    </message>
    <message>
        <source>the inputs are %1 together; %2</source>
        <translation>読み込むファイルが合わせて %1 あります。%2</translation>
    </message>
    <message>
        <source>%1 cannot be opened for reading</source>
        <translation>%1 を開いて読むことができません</translation>
    </message>
    <message>
        <source>%1: left out: it cannot be read</source>
        <translation>%1: 読めないので除きました</translation>
    </message>
    <message>
        <source>wrote %1: %2 pairs, title &quot;%3&quot;, font %4, %5 seconds per question</source>
        <translation>%1 を書きました: 問題 %2 組、題名「%3」、文字の大きさ %4、1 問 %5 秒</translation>
    </message>
    <message>
        <source>... and %1 more warnings of this kind; the first %2 are listed</source>
        <translation>… ほかに同じ種類の警告が %1 件あります (初めの %2 件を表示しました)</translation>
    </message>
    <message>
        <source>Builds a question file of the pairs due on a day (today unless --today) by a learner&apos;s record
files, or every file of a folder that holds judged or summary lines, whatever its name. Each
judged line is dated by the summary line (書込み) after it, or by the record&apos;s modification
date when none follows. A pair goes through six boxes, one step a day at most: its first day
of answers puts it in box 1, or box 2 when all were right; each later day moves it up one box
when every answer of the day was right (○), back to box 1 when any was wrong (×), timed out
(△) or skipped (&gt;&gt;). A pair in box 1 to 6 falls due 1, 2, 4, 7, 15, 30 days after that day.
Only answers known to have been given count: the judged lines, and with --from, for a round
whose summary line names the test&apos;s title and as many questions as it has pairs (such a round
asks every pair once), a right answer for each pair the round did not log. Rounds of another
title, and a review file&apos;s rounds beyond their own lines, stand for nothing here. A record of
the same bytes as another, or named twice, is read once. The pairs due are written most
overdue first, then lowest box first. With --from the pairs and the header come from that
question file, and fewer than four are filled up with the pairs next due, then with pairs
never answered; without it the side holding Japanese becomes the meaning. The file written
says on its unread line that review wrote it, and the next run may replace it without
--force. --explain shows each pair&apos;s box and due day and every answer that counted, day by
day. Answers of other learners are left out; --name picks the learner when the records name
several (names compare without spaces and in one width; &quot;NAME&quot; is no name).</source>
        <translation>ある日 (--today で指定しなければ今日) に復習する問題で問題ファイルを作ります。読むのは生徒の
記録ファイル、またはフォルダーの中で答えか成績の行があるすべてのファイルです (名前は問いません)。
答えの行の日付は、その後の書込みの行の日付、なければ記録ファイルの更新日です。問題は 6 つの箱を
1 日に 1 つまで進みます: 初めて答えた日に箱 1 (すべて正解なら箱 2) に入り、その後は、その日の
答えがすべて正解 (○) なら 1 つ上の箱へ、不正解 (×)・時間切れ (△)・パス (&gt;&gt;) があれば箱 1 に
戻ります。箱 1 から 6 の問題は、その日から 1、2、4、7、15、30 日後に復習します。数えるのは
答えたことが確かな答えだけです: 答えの行と、--from を付けたときは、題名と問題数が問題ファイルと
同じ回 (全問を 1 回ずつ出した回) で記録のない問題の正解。ほかの題名の回と、復習ファイルの回の
記録にない問題は数えません。同じ中身の記録や 2 回指定した記録は 1 回だけ読みます。復習する
問題は、遅れの大きい順、次に箱の小さい順に並べます。--from を付けると、問題と見出しはその
問題ファイルから取り、4 組未満なら次に復習する問題、まだ答えていない問題の順で補います。
付けなければ、日本語の側を意味として使います。書いたファイルには review が書いたことを記し、
次の実行では --force なしで置き換えます。--explain で問題ごとの箱と復習の日、数えた答えを日ごとに
表示します。ほかの生徒の答えは除きます。記録に何人も名前があるときは --name で生徒を選びます
(名前は空白と全角・半角の違いを無視して比べます。「NAME」は名前なしとみなします)。</translation>
    </message>
    <message>
        <source>%1: --columns: &quot;%2&quot; is not a column number (1, 2, ...)%3</source>
        <translation>%1: --columns: 「%2」は列の番号 (1, 2, …) ではありません%3</translation>
    </message>
    <message>
        <source>Lists the summary lines written with 書込み (date, name, percent, questions, title) in date
order and, with -o, draws the percent over the dates, one line per test title. A folder is
read as class reads it. A line claiming more than 100 % is left out and named.</source>
        <translation>書込みで記録した成績の行 (日付、名前、正答率、問題数、題名) を日付順に表示します。
-o を付けると、正答率の移り変わりをテストの題名ごとに 1 本の線でグラフにします。
フォルダーは class と同じように読みます。100 % を超える行は、その行を示して除きます。</translation>
    </message>
    <message>
        <source>Reads the record files of a class (or every .rec and .txt file of a folder and of its
sub-folders; a file that cannot be read there, such as a pipe, is left out and named). In a
sub-folder the folder is the learner; elsewhere the name stamped with 書込み, compared without
spaces and width, or the record file&apos;s name when none was typed. Names to check (one name in
several folders or files, or typed in several forms) are listed. With -o REPORT.html
writes one page with no outside resources: the learner by test table (latest and best percent,
rounds), each learner&apos;s rounds over the dates, the 20 words the class misses most with who
missed them, and the dates covered; --csv writes the table for a spreadsheet (UTF-8 with a byte
order mark). With -o CLASS.dat writes one retry file of every pair the class missed.</source>
        <translation>クラスの記録ファイル (またはフォルダーとその中のフォルダーにあるすべての .rec と .txt) を
読みます。読めないファイルは、名前を示して除きます。フォルダーの中のフォルダーはそれぞれ
1 人の生徒です。それ以外は書込みで記録した名前 (空白と全角・半角の違いは無視)、名前が
なければ記録ファイルの名前で生徒を分けます。確かめてほしい名前 (いくつものフォルダーや
ファイルにある名前、いくつもの書き方で入力された名前) を一覧にします。-o REPORT.html で、
ほかのファイルを使わない 1 枚のページを書きます: 生徒ごと・テストごとの表 (最新と最高の
正答率、回数)、生徒ごとの成績の移り変わり、クラスでよく間違える 20 語と間違えた生徒、
記録の期間。--csv で同じ表を表計算ソフト用 (Excel で開ける UTF-8) に書きます。
-o CLASS.dat で、クラスが間違えたすべての問題の復習用問題ファイルを書きます。</translation>
    </message>
    <message>
        <source> nor a column name (%1)</source>
        <translation>。列の名前 (%1) でもありません</translation>
    </message>
    <message>
        <source>%1: English from column %2, Japanese from column %3</source>
        <translation>%1: 英語は %2 列、日本語は %3 列から読みました</translation>
    </message>
    <message>
        <source> (as --columns says)</source>
        <translation> (--columns の指定どおり)</translation>
    </message>
    <message>
        <source>, column %1 left out (numbers)</source>
        <translation>。%1 列 (番号) は使いません</translation>
    </message>
    <message>
        <source>; the first row (%1) skipped as a header</source>
        <translation>。1 行目 (%1) は見出しなので飛ばしました</translation>
    </message>
    <message>
        <source>; no header row</source>
        <translation>。見出しの行はありません</translation>
    </message>
    <message>
        <source> (--columns, --header and --no-header decide otherwise)</source>
        <translation> (--columns、--header、--no-header で変えられます)</translation>
    </message>
    <message>
        <source> (--header and --no-header decide otherwise)</source>
        <translation> (--header、--no-header で変えられます)</translation>
    </message>
    <message>
        <source> (--columns decides otherwise)</source>
        <translation> (--columns で変えられます)</translation>
    </message>
    <message>
        <source>&apos;%1&apos; (U+%2) has no Shift-JIS form</source>
        <translation>「%1」(U+%2) は Shift-JIS で書けない文字です</translation>
    </message>
    <message>
        <source>%1: the title: %2</source>
        <translation>%1: 題名: %2</translation>
    </message>
    <message>
        <source>%1:%2: the %3 side is empty</source>
        <translation>%1:%2: %3の欄が空です</translation>
    </message>
    <message>
        <source>a line break inside a field (a question file holds each side on one line)</source>
        <translation>セルの中に改行があります (問題ファイルでは英語も日本語も 1 行に書きます)</translation>
    </message>
    <message>
        <source>%1: read as %2</source>
        <translation>%1: %2 として読みました</translation>
    </message>
    <message>
        <source>%1 cannot be opened for reading; check that it is there and that you may read it</source>
        <translation>%1 を開いて読むことができません。ファイルがあるか、読む権限があるかを確かめてください</translation>
    </message>
    <message>
        <source>%1: column %2 is empty in every row; --columns names the English and the Japanese column</source>
        <translation>%1: %2 列はどの行も空です。--columns で英語と日本語の列を指定してください</translation>
    </message>
    <message>
        <source>%1: too few pairs (%2); the quiz needs at least four</source>
        <translation>%1: 問題が少なすぎます (%2 組)。クイズには 4 組以上必要です</translation>
    </message>
    <message>
        <source>no Shift-JIS form for the character: --replace writes &apos;?&apos; for each</source>
        <translation>Shift-JIS で書けない文字: --replace で「?」にできます</translation>
    </message>
    <message>
        <source>an empty side: fill each in, or delete its row</source>
        <translation>空の欄: 書き込むか、その行を消してください</translation>
    </message>
    <message>
        <source>a line break inside a field: --replace writes a blank for each</source>
        <translation>セルの中の改行: --replace で空白にできます</translation>
    </message>
    <message>
        <source>too few pairs: the quiz needs at least four</source>
        <translation>問題が少なすぎます: クイズには 4 組以上必要です</translation>
    </message>
    <message>
        <source>nothing written; the problems by kind:</source>
        <translation>何も書き込んでいません。問題の種類ごとの件数:</translation>
    </message>
    <message>
        <source>(the first %1 listed above)</source>
        <translation>(初めの %1 件を上に表示しました)</translation>
    </message>
    <message>
        <source>CSV/TSV: the first row names the columns; skip it. Default: found from the rows.</source>
        <translation>CSV/TSV: 1 行目は見出しなので飛ばします。指定しなければ中身から判断します。</translation>
    </message>
    <message>
        <source>CSV/TSV: the first row is a pair like the others.</source>
        <translation>CSV/TSV: 1 行目もほかの行と同じ問題として読みます。</translation>
    </message>
    <message>
        <source>The encoding of CSV/TSV and text inputs: utf-8, utf-16 or cp932. Default: a byte order mark, else UTF-8 if the bytes are, else cp932.</source>
        <translation>CSV/TSV とテキストの文字コード: utf-8、utf-16、cp932 (Shift-JIS)。指定しなければ自動で判定します。</translation>
    </message>
    <message>
        <source>Shuffle the pairs, keeping each meaning four pairs from the same meaning. --shuffle=SEED gives the same order again.</source>
        <translation>問題の順番を混ぜます。同じ意味は 4 組以上離します。--shuffle=番号 で同じ順番をもう一度作れます。</translation>
    </message>
    <message>
        <source>Write &apos;?&apos; for characters Shift-JIS cannot hold, and a blank for a line break inside a field.</source>
        <translation>Shift-JIS で書けない文字は「?」に、セルの中の改行は空白にして書きます。</translation>
    </message>
    <message>
        <source>  ... and %1 more of this kind</source>
        <translation>  … ほかに同じ種類が %1 件あります</translation>
    </message>
    <message>
        <source>  --shuffle keeps each word four pairs away from the same word</source>
        <translation>  --shuffle を付けると、同じ単語を 4 組以上離します</translation>
    </message>
    <message>
        <source>name at least one input file</source>
        <translation>読み込むファイルを 1 つ以上指定してください</translation>
    </message>
    <message>
        <source>give --header or --no-header, not both</source>
        <translation>--header と --no-header はどちらか一方だけにしてください</translation>
    </message>
    <message>
        <source>--columns: give two columns, English first: --columns 2,1</source>
        <translation>--columns: 英語を先にして 2 つの列を指定してください: --columns 2,1</translation>
    </message>
    <message>
        <source>--encoding %1: give utf-8, utf-16 or cp932</source>
        <translation>--encoding %1: utf-8、utf-16、cp932 のどれかを指定してください</translation>
    </message>
    <message>
        <source>--shuffle=%1: give a whole number from 0 to 4294967295</source>
        <translation>--shuffle=%1: 0 から 4294967295 までの整数を指定してください</translation>
    </message>
    <message>
        <source>%1 character written as &apos;?&apos;</source>
        <translation>%1 文字を「?」にしました</translation>
    </message>
    <message>
        <source>%1 characters written as &apos;?&apos;</source>
        <translation>%1 文字を「?」にしました</translation>
    </message>
    <message>
        <source>%1 line break inside fields written as a blank</source>
        <translation>セルの中の改行 %1 個を空白にしました</translation>
    </message>
    <message>
        <source>%1 line breaks inside fields written as a blank</source>
        <translation>セルの中の改行 %1 個を空白にしました</translation>
    </message>
    <message>
        <source>shuffled with seed %1; --shuffle=%1 gives this order again</source>
        <translation>番号 %1 で混ぜました。--shuffle=%1 で同じ順番をもう一度作れます</translation>
    </message>
    <message>
        <source>%1 pair still within four of the same meaning: too many pairs share it</source>
        <translation>%1 組は同じ意味から 4 組以内のままです: 同じ意味の問題が多すぎます</translation>
    </message>
    <message>
        <source>%1 pairs still within four of the same meaning: too many pairs share it</source>
        <translation>%1 組は同じ意味から 4 組以内のままです: 同じ意味の問題が多すぎます</translation>
    </message>
    <message>
        <source>%1:%2: %3% is more than 100%; this line is left out: %4</source>
        <translation>%1:%2: %3% は 100% を超えています。この行は除きました: %4</translation>
    </message>
    <message>
        <source>Percent correct by date</source>
        <translation>日付ごとの正答率</translation>
    </message>
    <message>
        <source>percent correct</source>
        <translation>正答率</translation>
    </message>
    <message>
        <source>-o %1: the chart is written as .png or .svg</source>
        <translation>-o %1: グラフは .png か .svg で書きます</translation>
    </message>
    <message>
        <source>no summary lines (written with 書込み) in </source>
        <translation>書込みの成績の行がありません: </translation>
    </message>
    <message>
        <source>: the date &quot;%1&quot; reads in no known format; left out of the chart</source>
        <translation>: 日付「%1」が読めないので、グラフから除きました</translation>
    </message>
    <message>
        <source>1 line</source>
        <translation>1 行</translation>
    </message>
    <message>
        <source>%1 lines</source>
        <translation>%1 行</translation>
    </message>
    <message>
        <source>line %1</source>
        <translation>%1 行目</translation>
    </message>
    <message>
        <source>lines %1</source>
        <translation>%1 行目</translation>
    </message>
    <message>
        <source>right</source>
        <translation>正解</translation>
    </message>
    <message>
        <source>wrong</source>
        <translation>不正解</translation>
    </message>
    <message>
        <source>timed out</source>
        <translation>時間切れ</translation>
    </message>
    <message>
        <source>skipped</source>
        <translation>パス</translation>
    </message>
    <message>
        <source>1 day</source>
        <translation>1 日</translation>
    </message>
    <message>
        <source>%1 days</source>
        <translation>%1 日</translation>
    </message>
    <message>
        <source>%1 of other learners</source>
        <translation>ほかの生徒の答え %1</translation>
    </message>
    <message>
        <source>%1 stamped with a date that reads in no known format (%2)</source>
        <translation>読めない日付 (%2) の付いた %1</translation>
    </message>
    <message>
        <source>%1 of a round left without its summary line, days before the next (%2)</source>
        <translation>書込み行のないまま終わった回の %1 (%2。次の行まで何日もあり、日付が分かりません)</translation>
    </message>
    <message>
        <source>%1 answered after %2</source>
        <translation>%2 より後の答え %1</translation>
    </message>
    <message>
        <source>%1 of another test (%2)</source>
        <translation>ほかのテスト (%2) の %1</translation>
    </message>
    <message>
        <source>%1: the same answers as %2, counted once</source>
        <translation>%1: %2 と同じ答えなので 1 回だけ数えました</translation>
    </message>
    <message>
        <source>%1: left out %2</source>
        <translation>%1: 除いた答え: %2</translation>
    </message>
    <message>
        <source>%1 line %2</source>
        <translation>%1 の %2 行目</translation>
    </message>
    <message>
        <source>right: not logged, in a round that asked every pair (%1)</source>
        <translation>正解: 全問を出した回で記録がないため (%1)</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1 overdue</source>
        <translation>%1 遅れ</translation>
    </message>
    <message>
        <source>due today</source>
        <translation>今日</translation>
    </message>
    <message>
        <source>in %1</source>
        <translation>%1 後</translation>
    </message>
    <message>
        <source>%1 / %2: box %3, last answered %4, due %5 (%6)</source>
        <translation>%1 / %2: 箱 %3、最後の答え %4、復習 %5 (%6)</translation>
    </message>
    <message>
        <source>  %1, box %2: %3</source>
        <translation>  %1、箱 %2: %3</translation>
    </message>
    <message>
        <source>A question file the records were played from (may be repeated).</source>
        <translation>記録を取ったときの問題ファイル (複数指定できます)。</translation>
    </message>
    <message>
        <source>The day to review for (default: today).</source>
        <translation>復習する日 (指定しなければ今日)。</translation>
    </message>
    <message>
        <source>Print for each pair its box and due date, and each answer that counted: its day, what it was, where.</source>
        <translation>問題ごとに箱と復習の日、数えた答え (日付、答え、場所) を表示します。</translation>
    </message>
    <message>
        <source>The learner, as typed before 書込み, when the records name several.</source>
        <translation>記録に何人も名前があるときの生徒 (書込みの前に入力した名前)。</translation>
    </message>
    <message>
        <source>--today %1: give the date as YYYY-MM-DD</source>
        <translation>--today %1: 日付は YYYY-MM-DD の形で指定してください</translation>
    </message>
    <message>
        <source>--name %1: the records name %2</source>
        <translation>--name %1: 記録にある名前は %2 です</translation>
    </message>
    <message>
        <source>the records name several learners (%1); pick one with --name</source>
        <translation>記録に何人も名前があります (%1)。--name で 1 人を選んでください</translation>
    </message>
    <message>
        <source>%1: no record files in this folder</source>
        <translation>%1: このフォルダーには記録ファイルがありません</translation>
    </message>
    <message>
        <source>1 pair due on %1</source>
        <translation>%1 に復習する問題 1 組</translation>
    </message>
    <message>
        <source>%1 pairs due on %2</source>
        <translation>%2 に復習する問題 %1 組</translation>
    </message>
    <message>
        <source>, filled up with %1 not yet due</source>
        <translation>、まだ復習の日でない問題 %1 組で補いました</translation>
    </message>
    <message>
        <source>name the learner&apos;s record files or their folder</source>
        <translation>生徒の記録ファイルか、そのフォルダーを指定してください</translation>
    </message>
    <message>
        <source>nothing written: %1, and the quiz needs at least four to ask a question</source>
        <translation>何も書き込んでいません: %1 で、クイズには 4 組以上必要です</translation>
    </message>
    <message>
        <source>; --from LESSON.dat fills up with the pairs next due</source>
        <translation>。--from LESSON.dat で次に復習する問題で補えます</translation>
    </message>
    <message>
        <source>; save the list as UTF-8, or name its encoding with --encoding utf-8|utf-16|cp932</source>
        <translation>。リストを UTF-8 で保存し直すか、--encoding utf-8|utf-16|cp932 で文字コードを指定してください</translation>
    </message>
    <message>
        <source>%1:%2:%3: the quoted field that starts here never ends</source>
        <translation>%1:%2:%3: ここから始まる「&quot;」で囲んだセルが閉じていません</translation>
    </message>
    <message>
        <source>Shift-JIS (code page 932)</source>
        <translation>Excel の CSV (Shift-JIS)</translation>
    </message>
    <message>
        <source>%1 with a byte order mark</source>
        <translation>%1 (BOM 付き)</translation>
    </message>
    <message>
        <source>%1:%2: the file ends inside a character (offset %3): it is Unicode text whose last character is cut short, most likely in copying; copy or save the file again</source>
        <translation>%1:%2: ファイルが文字の途中で終わっています (先頭から %3 バイト目)。最後の文字が欠けた Unicode のテキストで、コピーのときに切れたようです。コピーし直すか、保存し直してください</translation>
    </message>
    <message>
        <source>is not UTF-8</source>
        <translation>は UTF-8 ではありません</translation>
    </message>
    <message>
        <source>is not UTF-16</source>
        <translation>は UTF-16 ではありません</translation>
    </message>
    <message>
        <source>is not Shift-JIS (code page 932)</source>
        <translation>は Shift-JIS ではありません</translation>
    </message>
    <message>
        <source>reads neither as UTF-8 nor as Shift-JIS (code page 932)</source>
        <translation>は UTF-8 としても Shift-JIS としても読めません</translation>
    </message>
    <message>
        <source>%1:%2: byte 0x%3 at offset %4 %5</source>
        <translation>%1:%2 行目: 先頭から %4 バイト目の 0x%3 %5</translation>
    </message>
    <message>
        <source>%1: read as %2 (the program saves records as Shift-JIS)</source>
        <translation>%1: %2 として読みました (このプログラムは記録を Shift-JIS で保存します)</translation>
    </message>
    <message numerus="yes">
        <source>; %n character(s) Shift-JIS cannot hold read as &apos;?&apos;</source>
        <translation>
            <numerusform>; Shift-JIS で表せない文字 %n 個を「?」として読みました</numerusform>
        </translation>
    </message>
    <message>
        <source>, review rounds under %1 of them</source>
        <translation>、うち %1 種類に復習の回</translation>
    </message>
    <message>
        <source>%1 (review)</source>
        <translation>%1 (復習)</translation>
    </message>
    <message>
        <source>%1: %2 review round that names no learner left out (line %3): put the record in its learner&apos;s own folder</source>
        <translation>%1: 名前のない復習の回 %2 回を除きました (%3 行目)。この記録は生徒ごとのフォルダーに入れてください</translation>
    </message>
    <message>
        <source>%1: %2 review rounds that name no learner left out (lines %3): put the record in its learner&apos;s own folder</source>
        <translation>%1: 名前のない復習の回 %2 回を除きました (%3 行目)。この記録は生徒ごとのフォルダーに入れてください</translation>
    </message>
    <message>
        <source>%1: two learners? %2 on %3 in %4 record files (%5); counted as one learner: if they are two, give each a folder of their own</source>
        <translation>%1: 2 人の生徒かもしれません。%3 の %2 が %4 個の記録ファイル (%5) にあります。1 人の生徒として数えました。別の生徒なら、それぞれのフォルダーに分けてください</translation>
    </message>
    <message>
        <source>%1 differ only in spaces, width or letter case; counted as %2 learners</source>
        <translation>%1 は空白、全角・半角、大文字・小文字だけが違います。%2 人の生徒として数えました</translation>
    </message>
    <message>
        <source>%1 learner in several record files, with no two rounds of a test on one day from different files; counted as one</source>
        <translation>%1 人がいくつもの記録ファイルにあります。同じ日の同じテストが別のファイルにはないので、1 人として数えました</translation>
    </message>
    <message>
        <source>%1 learners each in several record files, with no two rounds of a test on one day from different files; each counted as one</source>
        <translation>%1 人がそれぞれいくつもの記録ファイルにあります。同じ日の同じテストが別のファイルにはないので、それぞれ 1 人として数えました</translation>
    </message>
    <message>
        <source>review: %1 round, latest %2</source>
        <translation>復習 %1 回、最新 %2</translation>
    </message>
    <message>
        <source>review: %1 rounds, latest %2</source>
        <translation>復習 %1 回、最新 %2</translation>
    </message>
    <message>
        <source>Review rounds ask only the pairs due that day: they stand under their lesson, counted apart, with the latest percent.</source>
        <translation>復習の回はその日の復習の問題だけを出すので、その課の欄に別に数え、最新の正答率を添えます。</translation>
    </message>
    <message>
        <source>%1 review rounds</source>
        <translation>%1 復習の回数</translation>
    </message>
    <message>
        <source>%1 review latest %</source>
        <translation>%1 復習の最新 %</translation>
    </message>
    <message>
        <source>Percent correct by week (the mean; a bar from lowest to highest)</source>
        <translation>週ごとの正答率 (平均。縦の線は最低から最高まで)</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>ほか %1 個</translation>
    </message>
    <message>
        <source>review rounds</source>
        <translation>復習の回</translation>
    </message>
    <message>
        <source>Lists the summary lines written with 書込み (date, name, percent, questions, title) in date
order and, with -o, draws the percent over the dates, one line per test title; review rounds
(復習 DAY TITLE) are rings of their lesson&apos;s colour. Past 120 rounds each week is one mark, the
mean, with a bar from its lowest to its highest. A folder is read as class reads it. A line
claiming more than 100 % is left out and named.</source>
        <translation>書込みで記録した成績の行 (日付、名前、正答率、問題数、題名) を日付順に表示します。
-o を付けると、正答率の移り変わりをテストの題名ごとに 1 本の線でグラフにします。復習の回
(復習 日付 題名) は、その課の色の白丸で示します。120 回を超えると、週ごとの平均を 1 つの点に
し、その週の最低から最高までを縦の線で示します。フォルダーは class と同じように読みます。
100 % を超える行は、その行を示して除きます。</translation>
    </message>
    <message>
        <source>Reads the record files of a class (or every .rec and .txt file of a folder and of its
sub-folders; a file that cannot be read there, such as a pipe, is left out and named). In a
sub-folder the folder is the learner; elsewhere the name stamped with 書込み, compared without
spaces, width or letter case; a line without a name is the learner&apos;s whom the record&apos;s other
lines name, else the record file&apos;s name (a review round without a name is left out and named).
Review rounds (復習 DAY TITLE, as 今日の復習 writes them) count under their lesson, apart.
Names to check are listed: one name whose rounds of a test on one day come from two files or
several folders, and names typed in several forms; learners simply in several files are
counted. With -o REPORT.html
writes one page with no outside resources: the learner by test table (latest and best percent,
rounds, review rounds), each learner&apos;s rounds over the dates, the 20 words the class misses most with who
missed them, and the dates covered; --csv writes the table for a spreadsheet (UTF-8 with a byte
order mark). With -o CLASS.dat writes one retry file of every pair the class missed.</source>
        <translation>クラスの記録ファイル (またはフォルダーとその中のフォルダーにあるすべての .rec と .txt) を
読みます。読めないファイルは、名前を示して除きます。フォルダーの中のフォルダーはそれぞれ
1 人の生徒です。それ以外は書込みで記録した名前 (空白、全角・半角、大文字・小文字の違いは
無視) で生徒を分けます。名前のない行は、同じ記録のほかの行の名前の生徒のもの、それもなければ
記録ファイルの名前の生徒のものです (名前のない復習の回は、示して除きます)。復習の回
(今日の復習が書く「復習 日付 題名」) は、その課の欄に別に数えます。確かめてほしい名前
(同じ日の同じテストが別々のファイルや、いくつものフォルダーにある名前、いくつもの書き方で
入力された名前) を一覧にし、いくつものファイルにあるだけの生徒は人数だけを示します。
-o REPORT.html で、ほかのファイルを使わない 1 枚のページを書きます: 生徒ごと・テストごとの表
(最新と最高の正答率、回数、復習の回数)、生徒ごとの成績の移り変わり、クラスでよく間違える
20 語と間違えた生徒、記録の期間。--csv で同じ表を表計算ソフト用 (Excel で開ける UTF-8) に
書きます。-o CLASS.dat で、クラスが間違えたすべての問題の復習用問題ファイルを書きます。</translation>
    </message>
    <message>
        <source>
Lists it reads:
</source>
        <translation>
読めるリスト:
</translation>
    </message>
    <message>
        <source>The English and the Japanese column by number from 1, letter or heading (CSV/TSV, workbooks), or translation identifiers by id, locale or name (KVTML). Default: the columns the heading row names, else those of English and of Japanese words (CSV/TSV), 0,1 (KVTML).</source>
        <translation>英語と日本語の列。CSV/TSV とブックでは 1 から数えた番号・列の文字 (A, B, …)・見出し、KVTML では言語の番号・ロケール・名前。指定しなければ、CSV/TSV は見出しが示す列、見出しがなければ英語と日本語の入った列、KVTML は 0,1。</translation>
    </message>
    <message>
        <source>The sheet of a workbook (.xlsx, .ods) to read, by name or by number from 1; the file is titled after the sheet unless --title is given. Default: the first.</source>
        <translation>読むブック (.xlsx, .ods) のシート。名前か、1 から数えた番号で指定します。--title がなければ、タイトルはシートの名前になります。指定しなければ最初のシート。</translation>
    </message>
    <message>
        <source>CSV/TSV text (Excel, LibreOffice, Anki, Quizlet)</source>
        <translation>CSV/TSV のテキスト (Excel、LibreOffice、Anki、Quizlet)</translation>
    </message>
    <message>
        <source>Excel workbook</source>
        <translation>Excel のブック</translation>
    </message>
    <message>
        <source>OpenDocument spreadsheet</source>
        <translation>OpenDocument のスプレッドシート</translation>
    </message>
    <message>
        <source>KVTML 2.0 vocabulary</source>
        <translation>KVTML 2.0 の単語帳</translation>
    </message>
    <message>
        <source>question file</source>
        <translation>問題ファイル</translation>
    </message>
    <message>
        <source>Excel 97-2003 and binary workbooks: not read; saved as CSV UTF-8 they are</source>
        <translation>Excel 97-2003 とバイナリのブック: 読めません。「CSV UTF-8」で保存すれば読めます</translation>
    </message>
    <message>
        <source>%1: --columns: &quot;%2&quot; is not a column number (1, 2, ...), letter (A, B, ...) or heading%3</source>
        <translation>%1: --columns: 「%2」は列の番号 (1, 2, …)・文字 (A, B, …)・見出しのどれでもありません%3</translation>
    </message>
    <message>
        <source>%1: more than one column may hold the Japanese: %2; --columns names the one (e.g. --columns %3)</source>
        <translation>%1: 日本語の列になりうる列が複数あります: %2。--columns で指定してください (例: --columns %3)</translation>
    </message>
    <message>
        <source>%1: more than one column may hold the English: %2; --columns names the one (e.g. --columns %3)</source>
        <translation>%1: 英語の列になりうる列が複数あります: %2。--columns で指定してください (例: --columns %3)</translation>
    </message>
    <message>
        <source> (by their headings)</source>
        <translation> (見出しのとおり)</translation>
    </message>
    <message>
        <source>%1 is a file %2 keeps beside %3 while it has it open, not a word list; open %3 itself</source>
        <translation>%1 は、%2 が %3 を開いているあいだそばに置くファイルで、単語リストではありません。%3 そのものを開いてください</translation>
    </message>
    <message>
        <source>%1: %2 has it open now; edits not yet saved there are not in what was read</source>
        <translation>%1: いま %2 で開かれています。そこでまだ保存していない変更は、読んだ内容に入っていません</translation>
    </message>
</context>
</TS>
