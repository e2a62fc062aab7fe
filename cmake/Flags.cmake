# Warnings and sanitizers for the game's own targets (tools stay plain).
function(zendral_flags target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    if(ZENDRAL_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    if(ZENDRAL_SANITIZE)
        target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
            -fno-sanitize-recover=undefined)
        target_link_options(${target} PRIVATE -fsanitize=address,undefined)
    endif()
endfunction()
