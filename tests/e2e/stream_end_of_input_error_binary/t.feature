@t
