<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en_US">
<context>
    <name>Tvwa::TvwLog</name>
    <message>
        <source>Content Start</source>
        <translation>コンテンツ開始</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>情報</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>通知</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Critical</source>
        <translation>重大</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>不明</translation>
    </message>
    <message>
        <source>Logging started</source>
        <translation>ログが開始されました</translation>
    </message>
    <message>
        <source>Logging will end</source>
        <translation>ログが終了します</translation>
    </message>
    <message>
        <source>Expired log file deleted (%1)</source>
        <translation>期限切れのログファイルが削除されました (%1)</translation>
    </message>
</context>
<context>
    <name>Tvwa::TvwWindowManager</name>
    <message>
        <source>No Error</source>
        <translation>エラーはありません</translation>
    </message>
    <message>
        <source>The name cannot be empty.</source>
        <translation>名前を空にすることはできません。</translation>
    </message>
    <message>
        <source>This name is already used.</source>
        <translation>この名前は既に使用されています。</translation>
    </message>
    <message>
        <source>The name was failed to update.</source>
        <translation>名前の更新に失敗しました。</translation>
    </message>
</context>
</TS>
