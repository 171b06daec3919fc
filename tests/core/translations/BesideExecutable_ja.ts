<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en_US">
<context>
    <name>Tvwa::TvwLog</name>
    <message>
        <source>Warning</source>
        <translation>Warning beside the executable</translation>
    </message>
</context>
<context>
    <name>TestTvwTranslator</name>
    <message>
        <source>Only beside the executable</source>
        <translation>実行ファイルの横だけ</translation>
    </message>
</context>
</TS>
