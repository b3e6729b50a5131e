target_link_libraries(bench_gif PRIVATE html Qt6::Gui)
# The test pictures are made by the tests' GIF writer.
set(bench_headers platform/gui/test_support/gif_encoder.h)
