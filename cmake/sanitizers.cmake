# Sanitizer flags apply to every target of the tree (program, demo cloud and tests) so that a
# report anywhere fails the test command.
if(ZENTROVA_SANITIZE)
  set(_zentrova_san -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${_zentrova_san})
  add_link_options(-fsanitize=address,undefined)
endif()
