# Qt's side is a QTextBrowser holding the same document.
target_link_libraries(bench_copy_all PRIVATE html Qt6::Widgets)
