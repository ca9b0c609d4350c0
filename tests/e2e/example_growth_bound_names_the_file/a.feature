Feature: A
  Scenario Outline: <x>
    Given <x>
    Examples:
      | x |
      | 1 |
