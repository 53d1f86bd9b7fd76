// Turkish interface texts. The translation covers the everyday words, the
// project and search texts, the views and most hotkey labels; every key left
// out here keeps its English text.
#include "localisation/TextRows.h"
#include "localisation/TextTables.h"

namespace {

// Rows may stand in any order as long as each key occurs once, since buildTextTable lets a later
// row replace an earlier one. Placeholders belong to the code that fills them in. CodeManager puts
// values into DELETE_CODE_QUESTION strictly by position: name, codings, subcodes. A code "Ev" with
// 12 codings and 3 subcodes reads "Ev" kodunun 12 kodlaması ve 3 alt kodu var. Rewording must keep
// that order, and for texts filled this way only %s and %d count as places; %ls would be shown as
// it stands. The autotext labels show the key's number plus two, so key 0 reads 2 and key 9 reads
// 11.
const TextRow turkishRows[] = {
    // Hotkey labels
    {L"HOTKEYLABEL_AUTOTEXT_0", L"Otomatik metin 2 ekle"},
    {L"HOTKEYLABEL_AUTOTEXT_1", L"Otomatik metin 3 ekle"},
    {L"HOTKEYLABEL_AUTOTEXT_2", L"Otomatik metin 4 ekle"},
    {L"HOTKEYLABEL_AUTOTEXT_3", L"Otomatik metin 5 ekle"},
    {L"HOTKEYLABEL_AUTOTEXT_4", L"Otomatik metin 6 ekle"},
    {L"HOTKEYLABEL_AUTOTEXT_5", L"Otomatik metin 7 ekle"},
    {L"HOTKEYLABEL_AUTOTEXT_6", L"Otomatik metin 8 ekle"},
    {L"HOTKEYLABEL_AUTOTEXT_7", L"Otomatik metin 9 ekle"},
    {L"HOTKEYLABEL_AUTOTEXT_8", L"Otomatik metin 10 ekle"},
    {L"HOTKEYLABEL_AUTOTEXT_9", L"Otomatik metin 11 ekle"},
    {L"HOTKEYLABEL_BOLD", L"Kalın"},
    {L"HOTKEYLABEL_CODE_WITH_LASTCODE", L"Son kullanılan kodla kodlama oluştur"},
    {L"HOTKEYLABEL_CODE_WITH_NEWCODE", L"Yeni kod oluştur (ve mevcut seçimi kodla)"},
    {L"HOTKEYLABEL_COPY", L"Kopyala"},
    {L"HOTKEYLABEL_CUT", L"Kes"},
    {L"HOTKEYLABEL_FORWARD", L"İleri sar"},
    {L"HOTKEYLABEL_FULLSCREEN", L"Tam ekran modunu aç/kapat"},
    {L"HOTKEYLABEL_HELP", L"Yardım"},
    {L"HOTKEYLABEL_ITALIC", L"İtalik"},
    {L"HOTKEYLABEL_LOAD", L"Yükle"},
    {L"HOTKEYLABEL_MEMO", L"Not oluştur ve göster/gizle"},
    {L"HOTKEYLABEL_PASTE", L"Yapıştır"},
    {L"HOTKEYLABEL_PLAY", L"Oynat"},
    {L"HOTKEYLABEL_PLAY_PAUSE", L"Oynat/Duraklat"},
    {L"HOTKEYLABEL_RATE_MINUS", L"Oynatma hızını azalt"},
    {L"HOTKEYLABEL_RATE_PLUS", L"Oynatma hızını artır"},
    {L"HOTKEYLABEL_REDO", L"Yinele"},
    {L"HOTKEYLABEL_REWIND", L"Geri sar"},
    {L"HOTKEYLABEL_SAVE", L"Projeyi kaydet"},
    {L"HOTKEYLABEL_SAVEAS", L"Projeyi farklı kaydet"},
    {L"HOTKEYLABEL_SELECT_ALL", L"Tümünü seç"},
    {L"HOTKEYLABEL_SHOW_HIDE_MEMOS", L"Tüm notları göster/gizle"},
    {L"HOTKEYLABEL_STOP", L"Durdur"},
    {L"HOTKEYLABEL_TIMESTAMP", L"Zaman damgası ekle"},
    {L"HOTKEYLABEL_TIMESTAMP_AREA", L"Zaman damgası aralığı ekle"},
    {L"HOTKEYLABEL_UNDERLINE", L"Alt cizgili "},
    {L"HOTKEYLABEL_STRIKETHROUGH", L"Üstü çizili "},
    {L"HOTKEYLABEL_UNDO", L"Son işlemi geri al"},
    {L"HOTKEYLABEL_VOLUME_MINUS", L"Sesi azalt"},
    {L"HOTKEYLABEL_VOLUME_PLUS", L"Sesi artır"},
    {L"HOTKEYLABEL_ZOOM_IN", L"Yakınlaştır +"},
    {L"HOTKEYLABEL_ZOOM_OUT", L"Uzaklaştır -"},

    // Keys and hotkeys
    {L"HOTKEYS", L"Kısayol tuşları"},
    {L"CONTROL", L"Ctrl"},
    {L"HOTKEY_UNAVAILABLE", L"Bu kısayol tuşu kullanılamaz - başka bir tane deneyin!"},
    // Formatted with the hotkey and then the function that already holds it;
    // both must show, or the message would name the hotkey as its own user.
    {L"HOTKEY_USED", L"Hotkey %s zaten \n-%ls- için kullanılıyor"},

    // Update and news
    {L"UPDATE_IS_LOADING", L"Güncelleme yükleniyor"},
    {L"ERROR_START_UPDATE", L"Güncelleme yükleyicisi başlatılamıyor. Lütfen mevcut sürümü web sitemizdeki yeni sürümle değiştirin."},
    {L"LOAD_UPDATE", L"Bir güncelleme mevcut - yüklemek ister misiniz?"},
    {L"MANUEL_UPDATE", L"Güncelleme indirildi. Lütfen mevcut kurulumunuzun üzerine yükleyin. Dosyanın konumu:\n"},
    {L"NEW_UPDATE_NOTIFICATION", L"Yeni bir güncelleme mevcut. Lütfen şu adresten indirin: www.tarnwick.example"},
    {L"UPDATE_SUCCESS", L"%ls versiyonu güncelleştirmesi başarılı olmuştur. \n Yeni versiyon hakkinda bilgi almak için, sayfamız \nhttps://www.tarnwick.example/beta/ ziyaret ediniz."},

    // Export and exchange
    {L"EXPORTED_CODESYSTEM", L"Dışa aktarılan kod sistemi"},
    {L"EXPORT_CURRENT_VIEW", L"Geçerli görünüm…"},
    {L"EXPORT_RESULTS", L"Kod sistemi ve ifadeler…"},
    {L"EXPORT_XHTML_DLG_TITLE", L"(X)HTML olarak dışa aktar"},
    {L"SELECT_DIRECTORY", L"Bir klasör seçin"},
    {L"XHTML_EXPORT", L"Yazdırma görünümü"},

    // Project merge
    {L"FUSION", L"Birleştirme"},

    // Project files and autosave
    {L"AUTOSAVE", L"Otomatik kaydetme"},
    {L"LOAD", L"Yükle"},
    {L"NEW_PROJECT", L"Yeni proje"},
    {L"SAVE", L"Kaydet"},
    {L"PROJECT_FILE_CHANGED_ON_DISK", L"'%ls' proje dosyası, burada açıldığından veya son kaydedildiğinden beri başka bir program tarafından değiştirildi. Sizin sürümünüzle değiştirilsin mi, sürümünüz başka bir dosya olarak mı kaydedilsin, yoksa iptal mi edilsin?"},
    {L"KEEP_MINE", L"Değiştir"},
    {L"SAVE_AS_OTHER_FILE", L"Farklı kaydet\u2026"},
    {L"SAVE_PROJECT", L"Projeyi kaydet"},
    {L"WHOLE_PROJECT", L"Tüm proje"},
    {L"AUTOSAVE_INTERVAL", L"Kaydetme aralığı (dakika olarak)"},
    {L"AUTOSAVE_DIR", L"Yedekleme yolu"},
    {L"AUTOSAVE_LOCATION", L"Yedekleme yolu"},
    {L"AUTOSAVE_SAVE", L"Proje otomatik olarak kaydediliyor"},
    {L"AUTOSAVE_SAVE_FAILED", L"Proje otomatik olarak kaydedilemedi!"},
    {L"AUTOSAVE_SAVE_SUCCESS", L"Proje otomatik olarak kaydedildi"},
    {L"IMPORT_TEXT", L"Metin(ler) içe aktar"},
    {L"LOADING_CODE", L"%ls olan codings yükleniyor"},
    {L"LOADING_SELECTIVE_VIEW", L"Seçimi yenile"},
    {L"LOADING_TEXT", L"%ls yükleniyor"},
    {L"MENU_FILE", L"Dosya"},
    {L"OPEN_PROJECT_OR_TEXT", L"Proje aç / Metin içe aktar"},
    {L"PROJECT_LOAD", L"Proje yükleniyor"},
    {L"PROJECT_LOAD_FAILED", L"Proje yüklenemedi"},
    {L"PROJECT_LOAD_SUCCESS", L"Proje başarıyla yüklendi"},
    {L"PROJECT_SAVE", L"Proje kaydediliyor"},
    {L"PROJECT_SAVE_DLG_TITLE", L"Projeyi kaydet"},
    {L"PROJECT_SAVE_FAILED", L"Proje kaydedilemedi"},
    {L"PROJECT_SAVE_SUCCESS", L"Proje kaydedildi"},
    {L"SAVE_PROJECT_AS", L"Projeyi farklı kaydet…"},
    {L"TO_AUTOSAVE_DIR", L"Otomatik kaydetme klasörünü aç"},

    // Filters
    {L"DEFAULT_STRING_NO_SELECTION", L"Seçim yok"},
    {L"FILTER_SELECTION", L"Filtrelemek için metinlere, gruplara ve kodlara tıklayın"},
    {L"RESET_FILTER", L"Temizle"},

    // Search
    {L"SEARCH_TERM", L"Arama terimi"},
    {L"WORD", L"Kelime"},
    {L"AUTOCODE", L"Arama sonuçu kodlamak (%d)"},
    {L"CASE_SENSE", L"büyük/küçük harf duyarlı"},
    {L"END_SEARCH", L"Arama bitti (%d sonuç)"},
    {L"PROCESSING_SEARCH", L"Aranıyor…"},
    {L"SEARCH_PREFERENCES", L"Genel arama ayarları"},
    {L"SEARCH_RANGE", L"Aralık"},
    {L"SEARCH_RESULT_WORD_RANGE", L"Sonuçları kelime aralığıyla göster +/-"},
    {L"START_SEARCH", L"Bul"},
    {L"WHOLE_WORD", L"yalnızca tam kelimeler"},
    {L"WORD_COUNT", L"+- %d Kelimeler"},

    // Preferences
    {L"GENERAL", L"Genel"},
    {L"LANGUAGE", L"Dil"},
    {L"PREFERENCES", L"Tercihler…"},

    // Errors
    {L"ERROR_CANT_LOAD_MEDIA_1", L"Medya dosyası %ls yüklenemedi. Aşağadaki sebeblerden dolayı olabilir:"},
    {L"ERROR_CANT_LOAD_MEDIA_2", L"medya dosyasının yolu yanlış - Lütfen transkriptle ilişkilendirmeyi kontrol edin"},
    {L"ERROR_CANT_LOAD_MEDIA_3", L"sisteminizde uygun bir codec eksik"},
    {L"ERROR_MISSING_DEPENDENCIES", L"%name% sisteminizde eksiktir veya kullanılmaz. Lütfen %name% yükleyeniz."},

    // Views
    {L"EDITOR_MODE_LABEL_01", L"Metin"},
    {L"EDITOR_MODE_LABEL_02", L"Seçim"},
    {L"EDITOR_MODE_LABEL_03", L"Arama"},
    {L"EDITOR_MODE_LABEL_05", L"Özet"},
    {L"MEMO_MODE_LABEL", L"Not"},
    {L"SELECTIVE_VIEW_CODECOMMENT_HEADER", L"Kodlara ait yorumlar"},
    {L"SELECTIVE_VIEW_COMMENTPART_HEADER", L"Yorumlar"},
    {L"SELECTIVE_VIEW_SELECTIONPART_HEADER", L"Seçim"},
    {L"SELECTIVE_VIEW_TEXTCOMMENT_HEADER", L"Metinlere ait yorumlar"},
    {L"SHOW", L"göster"},
    {L"SHOW_MEMOS_LABEL", L"Notları göster"},
    {L"SINGLE_VIEW_COMMENTPART_HEADER", L"Yorum"},
    {L"SINGLE_VIEW_TEXTEXPORT_HEADER", L"Metin"},
    {L"SINGLE_VIEW_CODEEXPORT_HEADER", L"Kod"},
    {L"SUMMARY_CODINGS_BUT", L"Kodlanmış bölümler"},
    {L"SUMMARY_COMMENTS_BUT", L"Yorumlar"},
    {L"SUMMARY_MEMOS_BUT", L"Notlar"},
    {L"TEXTMEMO_MODE_LABEL", L"Metin+Not"},
    {L"TEXT_MODE_LABEL", L"Metin"},
    {L"VIEW_AS", L"Sunum olarak"},

    // Codes, texts, memos and comments
    {L"CODE", L"Kod"},
    {L"CODES", L"Kodlar"},
    {L"CODE_COMMENT", L"Kod yorumu"},
    {L"CODE_COMMENT_TO", L"Kod yorumu:"},
    {L"CODINGS", L"Kodlamalar"},
    {L"COMMENT", L"Yorum"},
    {L"MEMO", L"Not"},
    {L"NEW_SUBCODE", L"Yeni alt kod"},
    {L"NEW_TEXT", L"Yeni metin"},
    {L"PARAGRAPH", L"Paragraf"},
    {L"TEXT", L"Metin"},
    {L"TEXT_COMMENT", L"Metin yorumu"},
    {L"ALL_MEMOS", L"Notlar"},
    {L"CODECOMMENT_LABEL", L"Kod yorumu"},
    {L"CODE_EDIT_DLG_TITLE", L"Kodu düzenle"},
    {L"CODE_MANAGER_LABEL", L"Kodlar"},
    {L"CODING_EDIT_DLG_NO_CODE", L"Atama yok"},
    {L"COMMENT_OF", L"Yorum:"},
    {L"DELETE_CODE", L"Sil"},
    {L"EDIT_CODE", L"Yeniden adlandır"},
    {L"MEMO_FROM", L"Notun yeri:"},
    {L"TEXTCOMMENT_LABEL", L"Metin yorumu"},
    {L"TEXT_MANAGER_LABEL", L"Metinler"},
    {L"UNNAMED_TEXT", L"Yeni metin"},

    // General words and buttons
    {L"CANCEL", L"İptal"},
    {L"CHANGE", L"Değiştir"},
    {L"IN", L"İçinde"},
    {L"NO", L"Hayır"},
    {L"YES", L"Evet"},
    {L"FROM", L"kaynak"},
    {L"OK", L"Tamam"},
    {L"QUESTION_TITLE", L"Soru"},

    // The REFI-QDA exchange: what it adapted or left out.
    {L"REFI_POSITIONS_ADAPTED", L"Metin \"%s\": Dosyadaki konumlar standardın öngördüğü şekilde sayılmamış; kodlamalar işaret ettikleri metin parçalarına yerleştirildi. "},
    {L"REFI_COUNTED_UTF16", L"(Dosya UTF-16 kod birimlerini sayıyor.)"},
    {L"REFI_COUNTED_LINE_END_AS_ONE", L"(Dosya CR LF satır sonunu tek karakter olarak sayıyor.)"},
    {L"REFI_RANGES_DROPPED", L"Boş olduğu ya da metninin dışında kaldığı için atlanan seçimler: %s"},
    {L"REFI_CODINGS_WITHOUT_CODE", L"Kodu kod kitabında bulunmadığı için atlanan kodlamalar: %s"},
    {L"REFI_NOTES_WITHOUT_CONTENT", L"İçeriği pakette bulunmadığı için atlanan notlar: %s"},
    {L"REFI_EXTERNAL_FILE_REFUSED", L"Paketin dışındaki bir dosya okunmadı: %s"},
    {L"REFI_EXTERNAL_FILE_QUESTION", L"Proje, paketinin dışındaki dosyaları belirtiyor:\n%s\nBu dosyalar okunsun mu?"},
    {L"REFI_HIDDEN_FILE_REFUSED", L"Gizli bir dosya ya da gizli bir klasördeki dosya asla okunmaz: %s"},
    {L"REFI_BEYOND_SAVE_BOUND", L"Programın kendi biçiminde bu proje %s öğeden fazlasını içerirdi, kaydedebileceğinden fazlasını; içe aktarılmadı."},
    {L"TXT_READ_AS_LATIN1", L"'%s' dosyası geçerli UTF-8 değil (ilk geçersiz bayt %d. bayt) ve Latin-1 (ISO 8859-1) olarak okundu. Özel karakterler yanlış görünebilir."},
    {L"LOAD_PASSAGES_REPAIRED", L"Bu projedeki kodlamalar veya yorumlar metinlerinin sonunu aşıyordu: %d tanesi kısaltıldı ve %d tanesi çıkarıldı, şurada: %s. Bir sonraki kayıt onları şimdiki halleriyle tutar."},
    {L"DELETE_CODE_QUESTION", L"\"%s\" kodunun %d kodlaması ve %d alt kodu var. Kod hepsiyle birlikte silinsin mi?"},
    {L"DELETE_TEXT_QUESTION", L"\"%s\" metni kodlamalarıyla birlikte silinecek. Metin silinsin mi?"},
    {L"CLEAR_CODE_QUESTION", L"\"%s\" kodunun kodlamaları metinlerden kaldırılsın mı? %d kodlama var."},
    {L"REFI_PROJECT_DOCUMENT_NAME", L"Proje belgesi \"%s\" dosyasından okundu (standart bu belgeyi project.qde olarak adlandırır)."},
    {L"REFI_EMPTY_CONTAINERS_IGNORED", L"Dosya, standardın izin vermediği boş listeler içeriyor; bunlar yok sayıldı."},
    {L"REFI_NO_PROJECT_DOCUMENT", L"Pakette proje belgesi (project.qde) yok."},
    {L"REFI_NOT_AN_EXCHANGE_FILE", L"Dosya ne bir REFI-QDA projesi ne de bir REFI-QDA kod kitabı."},
    {L"REFI_NO_CODES_FOR_CODEBOOK", L"Projede hiç kod olmadığı için kod kitabı yazılamıyor."},
    {L"REFI_BARE_SOURCE_PATHS", L"Bazı kaynaklar dosyalarını \"internal://\" olmadan belirtiyor; dosyalar paketten okundu."},
    {L"REFI_NOTES_IN_PROJECT_MEMO", L"Hiçbir koda, metne veya seçime ait olmayan notlar proje notunda tutuldu: %s"},
    {L"REFI_SOURCES_NOT_TEXT", L"Metin olmadığı için atlanan kaynaklar (PDF, resim, ses veya video): %s"},
    {L"REFI_CODINGS_OF_SOURCES_NOT_TEXT", L"Kaynağı metin olmadığı için atlanan kodlamalar: %s"},
};

} // namespace

// Reached through the translations table in Language.cpp when the LANGUAGE preference is "tr".
// setLanguage lays the English table into the store first and this one over it; the other way
// round, English would overwrite the Turkish texts. Keys without a row, such as UNNAMED_CODE or
// SET_COLOUR_TO_CHILDS, therefore appear in English even between Turkish texts. A key that stood
// here but not in the English table would stay in the store after a later switch of language,
// because overlaying English has nothing to replace it with.
TextTable initTurkishTexts()
{
    // The array converts to a span that carries its own length, so a new row needs no count
    // changed elsewhere. The table holds copies of the texts, and each call builds it afresh from
    // the unchanged rows.
    return buildTextTable(turkishRows);
}
