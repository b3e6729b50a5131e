target_link_libraries(bench_picture_page PRIVATE html Qt6::Gui)
# The pictures are made byte by byte as the GUI tests make theirs.
set(bench_headers platform/gui/test_support/image_fixtures.h platform/gui/test_support/gif_encoder.h)
