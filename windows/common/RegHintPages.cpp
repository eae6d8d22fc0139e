#include "RegHintPages.h"

#include <QFontMetrics>
#include <QPainter>

#include <array>
#include <functional>

#include "Fonts.h"

namespace ovr {

namespace {

using A = HintAccess;

// ---- The register table ------------------------------------------------

// The sixteen interrupt events, in the bit positions of INTxCR and INTxSR.
std::vector<HintField> EventFields(A access, bool timingPoints) {
    std::vector<HintField> f = {
        {15, 15, "CALL", access, "RUN中にCALLフレーム受信"},
        {14, 14, "PING", access, "自局あてのPINGを受信"},
        {13, 13, "FS\nNTC", access, "FS変更通知（SSR bit8）"},
        {12, 12, "BRK", access, "RUN中にBREAKフレーム受信"},
        {11, 11, "LGR\nNG", access, "LGRグループが非リンク"},
        {10, 10, "LGR\nOK", access, "LGRグループが全リンク"},
        {9, 9, "MEMB", access, "メンバの変化（加入・離脱）"},
        {8, 8, "RUN\nST", access, "RUNに入った"},
        {7, 7, "RUN\nSP", access, "RUN終了（ホスト停止を除く）"},
        {6, 6, "FS\nCHG", access, "FS変更フレームでFSが変化"},
        {5, 5, "MGR\nINC", access, "MGRがMFRに含まれない"},
        {4, 4, "MGR\nNG", access, "MFRがMGRと一致しない"},
        {3, 3, "M\nSEND", access, "メール送信の終了"},
        {2, 2, "MRCV", access, "メール受信の完了"},
    };
    if (timingPoints) {
        f.push_back({1, 1, "DCHG", access, "タイミングBでデータ変化あり"});
        f.push_back({0, 0, "TIMA", access, "タイミングA（カウンタ一致）"});
    } else {
        f.push_back({1, 0, "-", A::Zero, "常に0（タイミングなし）"});
    }
    return f;
}

const std::vector<HintRegister>& Table() {
    static const std::vector<HintRegister> table = {
        // ---- page 0
        {"SCR", "システム制御", 0x44C, 16, "0000H", 0, nullptr,
         {{15, 15, "GMM", A::RW, "モニタモード。停止中に1を書くと入り、0を書くと出る"},
          {14, 14, "NET", A::R, "ネットワークフラグ（受信フレームから受け取る）"},
          {13, 13, "TO\nSTOP", A::R, "33サイクルの間フレームが来ずに停止した"},
          {12, 12, "FS\nSTOP", A::R, "新しいFSに自局エリアが入らず停止した"},
          {11, 11, "BRK", A::R, "BREAKフェーズ"},
          {10, 10, "CALL", A::R, "CALLフェーズ"},
          {9, 9, "RUN", A::R, "RUNフェーズ（サイクルに参加中）"},
          {8, 8, "START", A::RW, "1を書くとスタート、0を書くとストップ"},
          {7, 0, "COUNTER", A::R, "サイクルカウンタ：今のスロット番号 0〜FS+2"}}},
        // ---- page 1
        {"BCR", "局の基本設定", 0x498, 16, "スイッチ値", 1, nullptr,
         {{15, 15, "STS", A::RW, "ステータスフラグ。1を書くと立ち、局リセットでだけ0に戻る"},
          {14, 14, "CARE\nOFF", A::RW, "1でLCARE・MCAREランプを点けない"},
          {13, 8, "OWN", A::RW, "自局エリアのブロック数（0は1ブロック）"},
          {7, 6, "BPS", A::RW, "速度 3:12Mbps 2:6Mbps 1:3Mbps 0:外部クロック"},
          {5, 0, "SA", A::RW, "局アドレス＝自局エリアの先頭ブロック"}}},
        // ---- page 2
        {"FSR", "フレームサイズ", 0x494, 16, "003FH", 2, nullptr,
         {{15, 6, "-", A::Zero, "未使用"},
          {5, 0, "FS", A::R, "サイクルの最終スロット番号（スロット0〜FS+2）"}}},
        {"NFSR", "新フレームサイズ要求", 0x470, 16, "0000H", 2, nullptr,
         {{15, 6, "-", A::Zero, "未使用"},
          {5, 0, "NFS", A::RW, "新しいFSの要求（0は要求なし）"}}},
        // ---- page 3
        {"SSR", "局ステータス", 0x448, 16, "0030H", 3, nullptr,
         {{15, 15, "M\nLOST", A::R, "メンバが抜けた"},
          {14, 14, "NEW\nM", A::R, "新しいメンバが加わった"},
          {13, 13, "LGR\nNG", A::R, "LGRグループが非リンク"},
          {12, 12, "LGR\nOK", A::R, "LGRグループが全リンク"},
          {11, 11, "DCHG", A::R, "監視ブロックのデータ変化"},
          {10, 10, "BRK", A::W1C, "RUN中にBREAK受信"},
          {9, 9, "CALL", A::W1C, "RUN中にCALL受信"},
          {8, 8, "FS\nNTC", A::W1C, "FS変更通知"},
          {7, 7, "MERR", A::R, "メール送信エラー（MESR≠0）"},
          {6, 6, "MRCV", A::R, "メール受信あり（RCV）"},
          {5, 5, "MGR\nINC", A::R, "MGRがMFRに含まれない"},
          {4, 4, "MGR\nNG", A::R, "MFRがMGRと一致しない"},
          {3, 0, "PO3〜PO0", A::RW, "ボードのPOランプ出力"}}},
        // ---- page 4
        {"INT0CR", "INT0 割込み許可", 0x450, 16, "0000H", 4, nullptr, EventFields(A::RW, true)},
        {"INT1CR", "INT1 割込み許可", 0x454, 16, "0000H", 4, "INT0CR", {}},
        // ---- page 5
        {"INT2CR", "INT2 割込み許可", 0x458, 16, "0000H", 5, nullptr, EventFields(A::RW, false)},
        // ---- page 6
        {"INT0SR", "INT0 割込みステータス", 0x45C, 16, "0000H", 6, nullptr, EventFields(A::W1C, true)},
        {"INT1SR", "INT1 割込みステータス", 0x460, 16, "0000H", 6, "INT0SR", {}},
        {"INT2SR", "INT2 割込みステータス", 0x464, 16, "0000H", 6, "INT0SR", {}},
        // ---- page 7
        {"IT0CR", "INT0 タイミング", 0x468, 16, "0000H", 7, nullptr,
         {{15, 15, "-", A::Zero, "0"},
          {14, 8, "TIMB", A::RW, "タイミングB：データ変化割込みとDRFR周期の区切り"},
          {7, 7, "-", A::Zero, "0"},
          {6, 0, "TIMA", A::RW, "タイミングA：この値でステータスbit0が立つ"}}},
        {"IT1CR", "INT1 タイミング", 0x46C, 16, "0000H", 7, "IT0CR", {}},
        // ---- page 8
        {"PWRCR", "プライマリ窓 リードロック", 0x400, 16, "0000H", 8, nullptr,
         {{15, 8, "-", A::Zero, "未使用"},
          {7, 0, "COUNT", A::RW, "回数 0〜8（0の時だけ書ける。9以上は8になる）"}}},
        {"PWWCR", "プライマリ窓 ライトホールド", 0x404, 16, "0000H", 8, "PWRCR", {}},
        {"SWRCR", "セカンダリ窓 リードロック", 0x408, 16, "0000H", 8, "PWRCR", {}},
        {"SWWCR", "セカンダリ窓 ライトホールド", 0x40C, 16, "0000H", 8, "PWRCR", {}},
        // ---- page 9
        {"MSCR", "メール送信制御", 0x47C, 16, "0000H", 9, nullptr,
         {{15, 15, "FAIL", A::R, "送信失敗（MESRへの書込みで0に戻る）"},
          {14, 14, "SEND", A::RW, "1を書くと送信要求。送信中は1"},
          {13, 8, "DEST", A::RW, "宛先局のSA（送信中も書き換わる）"},
          {7, 6, "-", A::Zero, "0"},
          {5, 0, "SIZE", A::RW, "パケット数 1〜32（1パケット＝8バイト）"}}},
        // ---- page 10
        {"MESR", "メール送信エラー", 0x484, 16, "0000H", 10, nullptr,
         {{15, 6, "-", A::Zero, "未使用"},
          {5, 5, "STOP", A::WC, "局の停止で送信を中断した"},
          {4, 4, "NO\nLIM", A::WC, "要求時にMSLRが0だった"},
          {3, 3, "SIZE", A::WC, "要求時にSIZEが1〜32の外だった"},
          {2, 2, "TIME", A::WC, "MSLRの時間制限を超えた"},
          {1, 1, "NO\nANS", A::WC, "応答がない（自局スロット5回）"},
          {0, 0, "RE\nFUSE", A::WC, "受信局が拒否した（受信バッファなし）"}}},
        // ---- page 11
        {"MSLR", "メール送信時間制限", 0x480, 16, "1FFFH", 11, nullptr,
         {{15, 13, "-", A::Zero, "0"},
          {12, 0, "LIMIT", A::RW, "送信の時間制限（自局スロットの数）"}}},
        {"MSRR", "メール送信結果", 0x488, 16, "0000H", 11, nullptr,
         {{15, 0, "ELAPSED", A::R, "最後の送信にかかった自局スロットの数"}}},
        // ---- page 12
        {"MR0CR", "MRB0 受信制御", 0x48C, 16, "0000H", 12, nullptr,
         {{15, 8, "SRC", A::R, "メールを送ってきた局のSA"},
          {7, 7, "RCV", A::RW, "メール受信済み（待機していない時に0を書くと0）"},
          {6, 6, "RDY", A::RW, "受信待機。1を書くと待機、0を書くと解除"},
          {5, 0, "COUNT", A::R, "受信したパケット数"}}},
        {"MR1CR", "MRB1 受信制御", 0x490, 16, "0000H", 12, "MR0CR", {}},
        // ---- page 13
        {"QCR", "PING・パラメータ捕捉", 0x474, 16, "0000H", 13, nullptr,
         {{15, 11, "-", A::Zero, "0"},
          {10, 8, "PRM", A::R, "捕捉したフレームパラメータ"},
          {7, 7, "PING", A::RW, "1でPING要求（送信すると0）"},
          {6, 6, "CAPT", A::RW, "1でパラメータ捕捉待ち（捕捉すると0）"},
          {5, 0, "SA", A::RW, "PING・捕捉の相手局のSA"}}},
        // ---- page 14
        {"CCTR", "ケア・カウンタ", 0x478, 16, "0000H", 14, nullptr,
         {{15, 8, "MLOSS", A::WC, "メンバ離脱の回数（255で止まる）"},
          {7, 0, "LLOSS", A::WC, "リンク離脱の回数（255で止まる）"}}},
        {"RFR", "受信フラグ", 0x410, 64, "自局エリア", 14, nullptr,
         {{63, 0, "", A::R, "今のサイクルで受信したブロック"}}},
        // ---- page 15
        {"LFR", "リンクフラグ", 0x418, 64, "自局エリア", 15, nullptr,
         {{63, 0, "", A::R, "今のサイクルでリンクした局"}}},
        {"LGR", "リンク監視グループ", 0x438, 64, "0000H", 15, nullptr,
         {{63, 0, "", A::RW, "リンクを監視する局のグループ"}}},
        // ---- page 16
        {"MFR", "メンバフラグ", 0x428, 64, "0000H", 16, nullptr,
         {{63, 0, "", A::R, "ネットワークのメンバ局"}}},
        {"MGR", "メンバ監視グループ", 0x440, 64, "0000H", 16, nullptr,
         {{63, 0, "", A::RW, "メンバであるはずの局のグループ"}}},
        // ---- page 17
        {"DRFR", "データ変化フラグ", 0x420, 64, "0000H", 17, nullptr,
         {{63, 0, "", A::R, "データが変化した監視ブロック"}}},
        {"DRCR", "データ変化監視", 0x430, 64, "0000H", 17, nullptr,
         {{63, 0, "", A::RW, "データ変化を監視するブロック"}}},
    };
    return table;
}

const char* const Captions[RegHintPageCount] = {
    "SCR",        "BCR",         "FSR/NFSR",    "SSR",          "INT0CR/INT1CR",
    "INT2CR",     "INT0SR/INT1SR/INT2SR",       "IT0CR/IT1CR",  "P(S)WRCR / P(S)WWCR",
    "MSCR",       "MESR",        "MSLR/MSRR",   "MR0CR/MR1CR",  "QCR",
    "CCTR/RFR",   "LFR/LGR",     "MFR/MGR",     "DRFR/DRCR",
};

const std::vector<const char*>& Notes(int page) {
    static const std::array<std::vector<const char*>, RegHintPageCount> notes = {{
        // 0 SCR
        {"フェーズ（bit11〜8）：0 停止　1 START　3 RUN　5 CALL　9 BREAK",
         "停止中の局に81Hを書くとスタートします（モニタモードにはなりません）。スタート中に80Hを書くとストップします",
         "サイクルカウンタはリード専用です。スタート設定のシステムリセット後は 0100H"},
        // 1 BCR
        {"リセット値：下位＝BPSスイッチ×64＋SAスイッチ、上位＝OWNスイッチ",
         "自局エリアはブロック SA〜SA＋OWN−1（63まで）。1ブロック＝GMの8バイト",
         "上位バイトに0を書くと1になります。レジスタウィンドウからはモニタモード中だけ書けます"},
        // 2 FSR/NFSR
        {"FSRはリード専用。NFSRはRUN中だけ書け、値は0か自局エリアの最終ブロック以上",
         "NFSR≠0の間、自局スロットごとにFS変更フレームを送ります（SAの小さい局が優先）",
         "スロットFS＋1・FS＋2はメールパケット用です"},
        // 3 SSR
        {"bit10〜8は1を書いたビットだけ0に戻ります。そのとき16ビット書込みでもPOは変わりません",
         "bit12は割込みステータスが残っている間（リードロック中）は変わりません",
         "リセット値 0030H：MGRが0なのでbit5・4が1です"},
        // 4 INT0CR/INT1CR
        {"1にしたビットの事象でINTxSRの同じビットが立ち、INT0・INT1がアクティブになります",
         "bit1はINT0CRとINT1CRのどちらか一方だけ1にできます（もう一方が1なら無視）",
         "タイミングA・Bの値は IT0CR（INT0）・IT1CR（INT1）で決めます"},
        // 5 INT2CR
        {"1にしたビットの事象でINT2SRの同じビットが立ち、INT2がアクティブになります",
         "INT2にはタイミングA・Bがありません（bit1・0は常に0）"},
        // 6 INT0SR/INT1SR/INT2SR
        {"1を書いたビットだけ0に戻ります。全ビットが0になるとラインは非アクティブ",
         "bit0・9・10・11が残っている間、RFR・LFR・SSR bit12は固定（リードロック）",
         "bit1が残っている間はDRFR・SSR bit11が固定。bit1のクリアでDRFRに最新の変化が入ります",
         "INT2SRのbit1・0は常に0です"},
        // 7 IT0CR/IT1CR
        {"値はサイクルカウンタ（SCR下位）0〜127。IT0CRはINT0用、IT1CRはINT1用",
         "DRFR周期の区切り：INT1CR bit1が1ならIT1CRのTIMB、それ以外はIT0CRのTIMB"},
        // 8 P(S)WRCR / P(S)WWCR
        {"プライマリ窓＝000H〜1FFH、セカンダリ窓＝200H〜3FFH（同じGM）",
         "リードロック：最初の読出しで8バイトのブロックを写し、回数分その写しから読みます",
         "ライトホールド：回数分の書込みをためて、最後の書込みでまとめてGMに書きます",
         "回数はその窓の読出し・書込みのたびに1減り、0で終わります"},
        // 9 MSCR
        {"送信要求はスタート中で、FAILが0のときだけ受け付けます",
         "送信するデータはMSB（500H〜5FFH）に置きます",
         "SIZEが範囲外 → MESR bit3、MSLRが0 → MESR bit4 となり FAIL＝1",
         "送信中はSIZE・MESR・MSLRへの書込みは無視されます"},
        // 10 MESR
        {"送信中でなければ、どちらのバイトに何を書いても0になり、MSCR bit15も0に戻ります",
         "MESR≠0はSSR bit7に表れます。REFUSEのときは値がちょうど1になります"},
        // 11 MSLR/MSRR
        {"MSLRは送信中は書けません。上位バイトは下位5ビットだけ有効",
         "送信が MSLR の自局スロット数を超えると MESR bit2 で失敗します",
         "MSRRはリード専用です"},
        // 12 MR0CR/MR1CR
        {"RDY＝0の時：bit7に0を書くとRCVが0、bit6に1を書くと待機（RDY＝1・RCV＝0）",
         "RDY＝1の時：bit6に0を書くと解除（そのバッファに受信中なら無視）",
         "受信完了で RCV＝1・RDY＝0。両方待機中は MRB0（600H〜）が優先、MRB1は700H〜"},
        // 13 QCR
        {"bit7・6を両方1で書くと、SAだけが書き換わります",
         "PINGは自局スロットで送ります（メール・FS変更が先）",
         "捕捉：SAの局のデータフレームのパラメータ下位3ビットをPRMに取り込みます"},
        // 14 CCTR/RFR
        {"CCTR：各バイトのbit0に1を書くと、そのバイトが0になります",
         "RFR：サイクルの始めは自局エリア。リードロック中は固定されます"},
        // 15 LFR/LGR
        {"LFR：相手局が自局エリア全部を受信できていればリンク（RUN中）",
         "LGRの局がすべてリンク → SSR bit12、欠けている → SSR bit13",
         "LGRが0のとき SSR bit12・13 は0です"},
        // 16 MFR/MGR
        {"3回のサイクル境界で続けてリンクするとメンバ、3回続けてリンクしないと離脱",
         "MFR＝MGR → SSR bit4・5が0。MGRがMFRに含まれない → bit5",
         "メンバの増減で SSR bit14・15 が立ち、メンバ変化の割込みが起きます"},
        // 17 DRFR/DRCR
        {"DRCRで選んだブロックのデータが受信で変わると、DRFRの同じビットが1になります",
         "タイミングBでDRFRは0に戻ります（データ変化ステータスが残っている間は保持）",
         "変化があればタイミングBでデータ変化の割込み（INTxCR bit1）"},
    }};
    return notes[static_cast<size_t>(page)];
}

// ---- Drawing -----------------------------------------------------------

constexpr int W = RegHintPictureWidth;
constexpr int H = RegHintPictureHeight;
constexpr int Margin = 8;
constexpr int LegendHeight = 16;

QColor AccessColor(A a) {
    switch (a) {
    case A::RW: return QColor(0xC6, 0xEF, 0xC6);
    case A::R: return QColor(0xDD, 0xDD, 0xDD);
    case A::W1C:
    case A::WC: return QColor(0xFF, 0xD6, 0xA0);
    case A::Zero: break;
    }
    return QColor(0xFF, 0xFF, 0xFF);
}

const char* AccessLabel(A a) {
    switch (a) {
    case A::RW: return "R/W";
    case A::R: return "R";
    case A::W1C: return "W1C";
    case A::WC: return "WC";
    case A::Zero: break;
    }
    return "-";
}

QString U(const char* s) { return QString::fromUtf8(s); }

QFont Font(int px, bool bold = false, bool fixedPitch = false) {
    QFont f = VbFont(fixedPitch ? MsGothic : MsPGothic, 0, bold);
    f.setPixelSize(px);
    return f;
}

class PageDrawer;

}  // namespace

bool HintFieldAcrossBytes(const std::vector<HintField>& fields) {
    for (const HintField& f : fields)
        if (f.hi >= 8 && f.lo <= 7) return true;
    return false;
}

bool HintBreakAllowed(QChar before, QChar after) {
    // ASCII runs (numbers with their H, names, "bit2") stay together.
    auto word = [](QChar c) { return c.unicode() > 0x20 && c.unicode() < 0x7F; };
    if (word(before) && word(after)) return false;
    // Closing marks do not begin a line, opening ones do not end it.
    static const QString noStart = QString::fromUtf8("、。，．）」』】・：；！？ーァィゥェォッャュョ〜)],.:;!?");
    static const QString noEnd = QString::fromUtf8("（「『【([");
    return !noStart.contains(after) && !noEnd.contains(before);
}

std::vector<QString> HintWrap(const QString& text, const std::function<bool(const QString&, int)>& fits) {
    std::vector<QString> lines;
    QString line;
    int lastBreak = -1;  // position in line before which it may break
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (!line.isEmpty() && HintBreakAllowed(line.back(), ch)) lastBreak = static_cast<int>(line.size());
        if (line.isEmpty() && !lines.empty() && (ch == QLatin1Char(' ') || ch == QChar(0x3000))) continue;
        QString longer = line + ch;
        if (!line.isEmpty() && !fits(longer, static_cast<int>(lines.size()))) {
            // Break at the last place allowed, or here when the line has none.
            const int at = lastBreak > 0 ? lastBreak : static_cast<int>(line.size());
            QString rest = line.mid(at);
            line.truncate(at);
            while (line.endsWith(QLatin1Char(' '))) line.chop(1);
            lines.push_back(line);
            while (rest.startsWith(QLatin1Char(' ')) || rest.startsWith(QChar(0x3000))) rest.remove(0, 1);
            line = rest;
            lastBreak = -1;
            for (int k = 1; k < line.size(); ++k)
                if (HintBreakAllowed(line[k - 1], line[k])) lastBreak = k;
            if (line.isEmpty() && (ch == QLatin1Char(' ') || ch == QChar(0x3000))) continue;
            if (!line.isEmpty() && HintBreakAllowed(line.back(), ch)) lastBreak = static_cast<int>(line.size());
            longer = line + ch;
        }
        line = longer;
    }
    if (!line.isEmpty()) lines.push_back(line);
    return lines;
}

namespace {

class PageDrawer {
public:
    // big: one pixel larger text in the lists and notes.
    PageDrawer(QImage& img, bool big) : big_(big), p_(&img) {
        p_.setRenderHint(QPainter::TextAntialiasing, true);
        p_.setPen(Qt::black);
    }

    int overflow = 0;
    int y = 4;

    // Text in a box, centred, shrinking the font down to minPx to fit.
    void centred(const QRect& r, const QString& text, int px, int minPx, bool bold = false) {
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (int s = px; s >= minPx; --s) {
            const QFont f = Font(s, bold);
            const QFontMetrics fm(f);
            int widest = 0;
            for (const QString& l : lines) widest = std::max(widest, fm.horizontalAdvance(l));
            const int height = fm.height() * static_cast<int>(lines.size());
            if ((widest <= r.width() - 2 && height <= r.height() + 2) || s == minPx) {
                if (widest > r.width() - 2 || height > r.height() + 2) ++overflow;
                p_.setFont(f);
                int ly = r.top() + (r.height() - height) / 2;
                for (const QString& l : lines) {
                    p_.drawText(QRect(r.left(), ly, r.width(), fm.height()), Qt::AlignCenter, l);
                    ly += fm.height();
                }
                return;
            }
        }
    }

    // Text from x on, wrapped at right; continuation lines start at indent.
    // Lines break only where HintBreakAllowed allows it, so a number with
    // its unit or a register name stays whole. Returns the y below the last
    // line.
    int wrapped(int x, int top, int right, int indent, const QString& text, const QFont& f, int lineHeight) {
        const QFontMetrics fm(f);
        p_.setFont(f);
        int ly = top;
        const std::vector<QString> lines = HintWrap(text, [&](const QString& line, int n) {
            return (n == 0 ? x : indent) + fm.horizontalAdvance(line) <= right;
        });
        for (size_t n = 0; n < lines.size(); ++n) {
            const int lx = n == 0 ? x : indent;
            if (lx + fm.horizontalAdvance(lines[n]) > right) ++overflow;
            p_.drawText(QPoint(lx, ly + fm.ascent()), lines[n]);
            ly += lineHeight;
        }
        return ly;
    }

    void header(const HintRegister& r) {
        const QRect band(4, y, W - 8, 18);
        p_.fillRect(band, QColor(0xDC, 0xE8, 0xFA));
        const QFont nameFont = Font(14, true);
        const QFont small = Font(12);
        p_.setFont(nameFont);
        const QString name = U(r.name);
        const int nameW = QFontMetrics(nameFont).horizontalAdvance(name);
        p_.drawText(QPoint(Margin, y + 1 + QFontMetrics(nameFont).ascent()), name);

        QString where;
        if (r.bits == 64) where = QStringLiteral("%1H〜%2H").arg(r.address, 3, 16).arg(r.address + 7, 3, 16);
        else where = QStringLiteral("%1H").arg(r.address, 3, 16);
        where = where.toUpper();
        const QString right = QStringLiteral("アドレス %1　リセット値 %2").arg(where, U(r.reset));
        const QFontMetrics sm(small);
        const int rightW = sm.horizontalAdvance(right);
        p_.setFont(small);
        p_.drawText(QPoint(W - Margin - rightW, y + 3 + sm.ascent()), right);

        const int tx = Margin + std::max(nameW + 10, 62);
        const QString title = U(r.title) + QStringLiteral("（%1ビット）").arg(r.bits);
        const int room = W - Margin - rightW - 8 - tx;
        if (sm.horizontalAdvance(title) > room) ++overflow;
        p_.drawText(QPoint(tx, y + 3 + sm.ascent()), title);
        y += 19;
    }

    void label(const QString& text) {
        const QFont f = Font(11, true);
        p_.setFont(f);
        p_.setPen(QColor(0x30, 0x30, 0x80));
        p_.drawText(QPoint(Margin + 4, y + QFontMetrics(f).ascent()), text);
        p_.setPen(Qt::black);
        y += 13;
    }

    // The sixteen bits 15..0 as cells, fields merged, coloured by access.
    void layout16(const std::vector<HintField>& fields) {
        const int x0 = 12, cw = 30;
        const QFont num = Font(10);
        p_.setFont(num);
        for (int b = 15; b >= 0; --b) {
            const QRect r(x0 + (15 - b) * cw, y, cw, 12);
            p_.drawText(r, Qt::AlignCenter, QString::number(b));
        }
        const int by = y + 12, bh = 24;
        for (const HintField& f : fields) {
            const QRect box(x0 + (15 - f.hi) * cw, by, (f.hi - f.lo + 1) * cw, bh);
            p_.fillRect(box, AccessColor(f.access));
            p_.setPen(QPen(Qt::black, 1));
            p_.drawRect(box);
            centred(box.adjusted(1, 1, -1, -1), U(f.name), f.hi == f.lo ? 10 : 12, 8, true);
            p_.setPen(Qt::black);
            centred(QRect(box.left(), by + bh + 1, box.width(), 11), U(AccessLabel(f.access)), 9, 8);
        }
        // The byte boundary: a line between two fields; across a field that
        // spans both bytes only a mark between the bit numbers 8 and 7 above
        // it, clear of the field's name and of its access mark below.
        const int bx = x0 + 8 * cw;
        p_.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::FlatCap));
        if (HintFieldAcrossBytes(fields)) p_.drawLine(bx, y + 2, bx, by);
        else p_.drawLine(bx, by, bx, by + bh);
        p_.setPen(Qt::black);
        p_.setFont(num);
        y = by + bh + 14;
    }

    // A 64-bit register as its eight bytes, most significant first.
    void layout64(const HintRegister& r, const HintField& f) {
        const int x0 = 12, cw = 60;
        const QFont num = Font(10);
        p_.setFont(num);
        for (int k = 7; k >= 0; --k) {
            const QRect cell(x0 + (7 - k) * cw, y, cw, 12);
            p_.drawText(cell, Qt::AlignCenter, QStringLiteral("%1H").arg(r.address + k, 3, 16).toUpper());
        }
        const int by = y + 12, bh = 22;
        for (int k = 7; k >= 0; --k) {
            const QRect box(x0 + (7 - k) * cw, by, cw, bh);
            p_.fillRect(box, AccessColor(f.access));
            p_.drawRect(box);
            centred(box.adjusted(1, 1, -1, -1), QStringLiteral("%1‥%2").arg(8 * k + 7).arg(8 * k), 11, 8);
            centred(QRect(box.left(), by + bh + 1, cw, 11), U(AccessLabel(f.access)), 9, 8);
        }
        y = by + bh + 14;
    }

    // One line of a field list.
    struct Row {
        QString range, name, meaning;
        bool highByte;
    };

    static Row RowOf(const HintField& f) {
        const QString range = f.hi == f.lo ? QStringLiteral("bit%1").arg(f.hi)
                                           : QStringLiteral("%1-%2").arg(f.hi).arg(f.lo);
        return {range, U(f.name).replace(QLatin1Char('\n'), QString()), U(f.meaning), f.lo >= 8};
    }

    // The fields' meanings. Over nine fields: two columns, the high byte's
    // fields on the left.
    void fieldList(const std::vector<HintField>& all) {
        std::vector<Row> rows;
        for (const HintField& f : all)
            if (f.access != A::Zero) rows.push_back(RowOf(f));
        rowList(rows);
    }

    void rowList(const std::vector<Row>& rows) {
        if (rows.size() > 9) {
            std::vector<Row> left, right;
            for (const Row& r : rows) (r.highByte ? left : right).push_back(r);
            const int top = y;
            const int yl = column(left, Margin, W / 2 - 2, top, 11 + big_, 14 + big_);
            const int yr = column(right, W / 2 + 2, W - Margin, top, 11 + big_, 14 + big_);
            y = std::max(yl, yr) + 3;
        } else {
            y = column(rows, Margin, W - Margin, y, 12 + big_, 15 + 2 * big_) + 3;
        }
    }

    int column(const std::vector<Row>& rows, int x, int right, int top, int px, int lh) {
        const QFont nf = Font(px, true);
        const QFont mf = Font(px);
        const QFontMetrics nm(nf);
        int nameW = 0;
        for (const Row& r : rows) nameW = std::max(nameW, nm.horizontalAdvance(r.name));
        const int rangeW = QFontMetrics(mf).horizontalAdvance(QStringLiteral("bit15 ")) + 4;
        const int mx = x + rangeW + nameW + 8;
        int ly = top;
        for (const Row& r : rows) {
            p_.setFont(mf);
            p_.drawText(QPoint(x, ly + nm.ascent()), r.range);
            p_.setFont(nf);
            p_.drawText(QPoint(x + rangeW, ly + nm.ascent()), r.name);
            if (mx + 40 > right) ++overflow;
            ly = wrapped(mx, ly, right, mx, r.meaning, mf, lh);
        }
        return ly;
    }

    void notes(const std::vector<const char*>& lines) {
        const QFont f = Font(12 + big_);
        y += 2;
        for (const char* n : lines) {
            p_.setFont(f);
            p_.drawText(QPoint(Margin, y + QFontMetrics(f).ascent()), QStringLiteral("・"));
            y = wrapped(Margin + 12, y, W - Margin, Margin + 12, U(n), f, 15 + 2 * big_);
        }
    }

    void legend() {
        const int top = H - LegendHeight;
        p_.fillRect(QRect(0, top, W, LegendHeight), QColor(0xF2, 0xF2, 0xF2));
        const QFont f = Font(10);
        const QFontMetrics fm(f);
        p_.setFont(f);
        const std::pair<A, const char*> items[] = {{A::RW, "R/W 読み書き"},
                                                   {A::R, "R 読出し専用"},
                                                   {A::W1C, "W1C 1を書いてクリア"},
                                                   {A::WC, "WC 書込みでクリア"},
                                                   {A::Zero, "- 未使用（0）"}};
        int x = Margin;
        for (const auto& [a, text] : items) {
            const QRect sw(x, top + 3, 10, 10);
            p_.fillRect(sw, AccessColor(a));
            p_.drawRect(sw);
            p_.drawText(QPoint(x + 13, top + 3 + fm.ascent() - 1), U(text));
            x += 13 + fm.horizontalAdvance(U(text)) + 12;
        }
        if (x - 12 > W) ++overflow;
    }

private:
    int big_;
    QPainter p_;
};

}  // namespace

const std::vector<HintRegister>& RegHintRegisters() { return Table(); }

const std::vector<HintField>& RegHintFields(int i) {
    const auto& t = Table();
    const HintRegister& r = t[static_cast<size_t>(i)];
    if (!r.sameAs) return r.fields;
    for (const HintRegister& o : t)
        if (QByteArray(o.name) == r.sameAs) return o.fields;
    return r.fields;
}

QString RegHintCaption(int page) {
    if (page < 0 || page >= RegHintPageCount) return QString();
    return QString::fromLatin1(Captions[page]);
}

int RegHintPageOf(const QString& registerName) {
    const QString n = registerName.trimmed();
    for (const HintRegister& r : Table())
        if (n == QLatin1String(r.name)) return r.page;
    return -1;
}

const std::vector<const char*>& RegHintNotes(int page) { return Notes(page); }

namespace {

QImage DrawPage(int page, bool big, int* overflow, int* bottom) {
    QImage img(RegHintPictureWidth, RegHintPictureHeight, QImage::Format_RGB32);
    img.fill(Qt::white);
    PageDrawer d(img, big);
    const auto& t = Table();

    std::vector<int> regs;
    for (int i = 0; i < static_cast<int>(t.size()); ++i)
        if (t[static_cast<size_t>(i)].page == page) regs.push_back(i);
    for (int i : regs) d.header(t[static_cast<size_t>(i)]);
    d.y += 4;

    // One layout per group of registers that share it.
    std::vector<std::vector<int>> groups;
    for (int i : regs) {
        const HintRegister& r = t[static_cast<size_t>(i)];
        bool joined = false;
        if (r.sameAs)
            for (auto& g : groups)
                if (QByteArray(t[static_cast<size_t>(g.front())].name) == r.sameAs) {
                    g.push_back(i);
                    joined = true;
                }
        if (!joined) groups.push_back({i});
    }
    for (const auto& g : groups) {
        const HintRegister& r = t[static_cast<size_t>(g.front())];
        const auto& fields = RegHintFields(g.front());
        if (groups.size() > 1 || r.bits == 64) {
            QStringList names;
            for (int i : g) names << QString::fromLatin1(t[static_cast<size_t>(i)].name);
            d.label(names.join(QStringLiteral(" / ")));
        }
        if (r.bits == 64) {
            d.layout64(r, fields.front());
            d.rowList({{QStringLiteral("bit n"), QString(),
                        QStringLiteral("ブロック（SA）n：") + U(fields.front().meaning), false}});
        } else {
            d.layout16(fields);
            d.fieldList(fields);
        }
    }
    d.notes(Notes(page));
    if (d.y > RegHintPictureHeight - LegendHeight) ++d.overflow;
    d.legend();
    *overflow = d.overflow;
    *bottom = d.y;
    return img;
}

}  // namespace

QImage RegHintDrawPage(int page, int* overflow, int* bottom) {
    int of = 0, b = 0;
    if (page < 0 || page >= RegHintPageCount) {
        QImage img(RegHintPictureWidth, RegHintPictureHeight, QImage::Format_RGB32);
        img.fill(Qt::white);
        if (overflow) *overflow = 0;
        if (bottom) *bottom = 0;
        return img;
    }
    // The larger text where the page has room for it.
    QImage img = DrawPage(page, true, &of, &b);
    if (of != 0) img = DrawPage(page, false, &of, &b);
    if (overflow) *overflow = of;
    if (bottom) *bottom = b;
    return img;
}

const QImage& RegHintPicture(int page) {
    static std::array<QImage, RegHintPageCount> pictures;
    if (page < 0 || page >= RegHintPageCount) page = 0;
    QImage& img = pictures[static_cast<size_t>(page)];
    if (img.isNull()) img = RegHintDrawPage(page);
    return img;
}

}  // namespace ovr
