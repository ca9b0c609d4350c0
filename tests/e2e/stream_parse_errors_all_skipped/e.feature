hello
@tag
