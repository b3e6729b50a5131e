# Qt draws the reference side: QTextBrowser with the same HTML and view.
target_link_libraries(bench_viewer_paint PRIVATE html Qt6::Widgets)
