#include "texts/japanese.h"

// The spaces in the away card's lines are ideographic.
const Texts kJapanese{
    .chinsukoUnit = " ちんすこう",
    .perSecond = "/秒",
    .timesUnit = " 回",
    .ukonUnit = " 匹",

    .factoryNames = {"職人", "TNK48", "3Dプリンタ", "政治家", "秘密工場", "ちんす鉱山",
                     "遺伝子改良技術", "ちんす講", "核融合", "宇宙論", "うこん反転装置"},

    .factoryOwned = "所持数 : ",
    .factoryCost = "消費数 : ",

    .shellCount = "所持数： {}個 (最大:{}個)",
    .shooterCount = "× {} (最大:{}個)",

    .newRoundAbout =
        "2周目をプレイするとこれまでのデータは消去され\n新たなゲームが開始されます。\n"
        "1周目よりも早くゲームを進めることができ、\n新たなお話が展開するかも…？\n\n",
    .newRoundQuestion = "2周目にチャレンジしますか？",
    .newRoundLastWarning =
        "1周目にプレイしたデータは消去されます。\n本当に2周目を開始してもよろしいですか？",

    .captainName = "艦長",
    .strangerName = "？？？",
    .talkCell = "会話{}",
    .noteCell = "日誌{}",
    .unreadablePage = "このページは読み込めませんでした",
    .storyGoesOn = "物語はこのまま進みます",

    .shareHeading = "「ミルフォス」\n現在の総生産ちんすこう数：",
    .shareUnitTwitter = " ちんすこう",
    .shareUnitOther = "ちんすこう",

    .welcomeBack = "おかえりなさい、艦長！",
    .timeAway = "留守にしていた時間　{}",
    .daysHours = "{}日{}時間",
    .hoursMinutes = "{}時間{}分",
    .minutes = "{}分",
    .seconds = "{}秒",
    .madeAway = "生産したちんすこう　+{}",
    .repelledAway = "自動迎撃砲弾で撃退したうこん　{}体",
    .invadedAway = "侵入したうこん　{}体　ちんすこう -{}",

    .noticeRepelled = "自動迎撃砲弾でうこんを撃退しました！艦長、さすがです！",
    .noticeInvaded = "うこん出現！ちんすこうが破壊されてしまいます！",
    .noticeRecord =
        "ちんすこうの最高所持数が更新されそうです！溜まったちんすこうで施設をどんどん増やし"
        "ましょう！",

    .appName = "ミルフォス",
    .windowTitle = "ミルフォス Milfos",
    .listBullet = "・",
    .alertQuestion =
        "ミルフォスを楽しんでいただけていますか？\nよろしければストアでレビューをお願いします！",
    .alertLater = "あとで",
    .alertNever = "レビューしない",
    .alertReview = "レビューする",
    .pageReviewChoice = "OK: {}",
    .pageLaterChoice = "OK: {}\nキャンセル: {}",

    .adMark = "広告",
    .adBanner = "ちんすこう工場、宇宙で営業中！",
    .adNativeAmoad = "ちんすこう 焼きたて",
    .adNativeNend = "うこん 撃退中",
    .adWelcome = "ミルフォスへようこそ",
    .adMoreFactories = "工場を増やして、もっと焼こう",
    .adUkonSwarm = "うこんの大群にご用心",
    .adVoyage = "ミルフォス 宇宙をゆく",
    .adWorks = "ミルフォス 宇宙ちんすこう工場",
    .adRecommended = "おすすめ",
    .adFillTheBook = "うこん図鑑をうめよう",
    .adToTheEdge = "宇宙の果てまで増産",
    .adSkip = "スキップ",
    .adCountdown = "あと {} 秒",
    .adThanks = "ありがとうございました",
};
